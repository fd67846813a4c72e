// Feeds arbitrary text to the scenario reader and, when it reads as a scenario, runs it on
// the headless timer window, checking the window's rules after every event. Any crash,
// sanitizer report, run-time error or broken rule is a finding.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = scenario::parse(text, core::form1Description());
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
