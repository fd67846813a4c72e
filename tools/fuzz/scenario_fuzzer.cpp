// Feeds arbitrary text to the scenario reader and, when it reads as a scenario, runs it on
// the headless timer window, checking the window's rules after every event. The text is
// also read in three pieces cut where its first bytes say, which must give the same result
// as reading it whole. Any crash, sanitizer report, difference, run-time error or broken
// rule is a finding.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <variant>

#include "core/form1_description.h"
#include "tools/scenario/invariants.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/scenario.h"

namespace {

// Virtual time costs real time (ten ticks a second): keep each input to an hour of
// waiting. Sleeping is cheap, so suspends are not limited.
constexpr std::int64_t kMaxWaitMs = 3'600'000;

class NullBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

[[noreturn]] void finding(const char* what, std::int64_t now, const std::string& detail) {
  std::fprintf(stderr, "finding at +%lld ms: %s %s\n", static_cast<long long>(now), what,
               detail.c_str());
  std::abort();
}

using Parsed = std::variant<scenario::Scenario, scenario::ParseError>;

Parsed parseInPieces(std::string_view text) {
  const std::size_t first =
      text.empty() ? 0 : static_cast<std::uint8_t>(text[0]) % (text.size() + 1);
  const std::size_t second =
      text.size() < 2 ? 0 : static_cast<std::uint8_t>(text[1]) * 17 % (text.size() - first + 1);
  scenario::Parser parser(core::form1Description());
  parser.feed(text.substr(0, first));
  parser.feed(text.substr(first, second));
  parser.feed(text.substr(first + second));
  return parser.finish();
}

bool same(const Parsed& a, const Parsed& b) {
  if (a.index() != b.index()) return false;
  if (const auto* error = std::get_if<scenario::ParseError>(&a)) {
    return *error == std::get<scenario::ParseError>(b);
  }
  const auto& x = std::get<scenario::Scenario>(a);
  const auto& y = std::get<scenario::Scenario>(b);
  return x.startWallMsOfDay == y.startWallMsOfDay && x.commands == y.commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = scenario::parse(text, core::form1Description());
  if (!same(parsed, parseInPieces(text))) finding("read in pieces differs", 0, "");
  auto* script = std::get_if<scenario::Scenario>(&parsed);
  if (script == nullptr) return 0;

  std::int64_t waited = 0;
  for (const auto& command : script->commands) {
    if (command.verb == scenario::Command::Verb::Wait) waited += command.number;
  }
  if (waited > kMaxWaitMs) return 0;

  NullBuffer nothing;
  std::ostream out(&nothing);
  scenario::InvariantChecker checker;
  const int status = scenario::run(*script, out, [&](const model::Form& form, std::int64_t now) {
    if (auto broken = checker.check(form); !broken.empty()) finding("broken rule:", now, broken);
  });
  if (status != 0) finding("run-time error", 0, "");
  return 0;
}
