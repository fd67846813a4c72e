#include "tools/scenario/scenario.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace scenario {
namespace {

using Verb = Command::Verb;

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > begin) words.push_back(line.substr(begin, i - begin));
  }
  return words;
}

std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t lowest,
                                         std::int64_t highest) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || rest != end || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// HH:MM:SS.mmm, each field with exactly its number of digits.
std::optional<std::int64_t> parseWallClock(std::string_view text) {
  if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
    return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t length, std::int64_t highest) {
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::optional<std::int64_t>{};
    }
    return parseInteger(text.substr(at, length), 0, highest);
  };
  const auto h = field(0, 2, 23), m = field(3, 2, 59), s = field(6, 2, 59), ms = field(9, 3, 999);
  if (!h || !m || !s || !ms) return std::nullopt;
  return ((*h * 60 + *m) * 60 + *s) * 1000 + *ms;
}

const model::ControlDescription* findControl(const model::FormDescription& form,
                                             std::string_view name) {
  for (const auto& control : form.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

struct LineResult {
  std::optional<Command> command;
  std::string error;
};

LineResult parseLine(const std::vector<std::string_view>& words, int line,
                     const model::FormDescription& form) {
  const std::string_view verb = words[0];
  const auto expectWords = [&](std::size_t count) { return words.size() == count; };
  constexpr std::int64_t kLongest = std::numeric_limits<std::int32_t>::max();

  if (verb == "clock") {
    if (!expectWords(2)) return {{}, "clock takes one time, HH:MM:SS.mmm"};
    const auto ms = parseWallClock(words[1]);
    if (!ms) return {{}, "clock time must be HH:MM:SS.mmm"};
    return {Command{Verb::Clock, line, {}, *ms}, {}};
  }
  if (verb == "wait" || verb == "suspend") {
    if (!expectWords(2)) return {{}, std::string(verb) + " takes one duration in milliseconds"};
    const auto ms = parseInteger(words[1], 0, kLongest);
    if (!ms) return {{}, std::string(verb) + " duration must be a whole number of milliseconds"};
    return {Command{verb == "wait" ? Verb::Wait : Verb::Suspend, line, {}, *ms}, {}};
  }
  if (verb == "click" || verb == "scroll") {
    const bool click = verb == "click";
    if (!expectWords(click ? 2 : 3)) {
      return {{}, click ? "click takes a button name" : "scroll takes a scroll bar and a value"};
    }
    const auto* control = findControl(form, words[1]);
    if (control == nullptr) return {{}, "unknown control " + std::string(words[1])};
    const model::Kind wanted = click ? model::Kind::CommandButton : model::Kind::VScrollBar;
    if (control->kind != wanted) {
      return {{}, std::string(words[1]) + " is not a " + model::kindName(wanted)};
    }
    if (click) return {Command{Verb::Click, line, std::string(words[1]), 0}, {}};
    const auto lowest = std::min(control->min, control->max);
    const auto highest = std::max(control->min, control->max);
    const auto value = parseInteger(words[2], lowest, highest);
    if (!value) {
      return {{},
              "scroll value for " + std::string(words[1]) + " must lie in " +
                  std::to_string(lowest) + ".." + std::to_string(highest)};
    }
    return {Command{Verb::Scroll, line, std::string(words[1]), *value}, {}};
  }
  return {{}, "unknown command " + std::string(verb)};
}

}  // namespace

std::variant<Scenario, ParseError> parse(std::string_view text,
                                         const model::FormDescription& form) {
  Scenario scenario;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t newline = text.find('\n');
    std::string_view current = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);

    const auto words = splitWords(current);
    if (words.empty() || words[0].front() == '#') continue;
    auto result = parseLine(words, line, form);
    if (!result.command) return ParseError{line, result.error};
    // A clock line ahead of every other command sets where the run starts.
    if (result.command->verb == Verb::Clock && scenario.commands.empty()) {
      scenario.startWallMsOfDay = result.command->number;
      continue;
    }
    scenario.commands.push_back(std::move(*result.command));
  }
  return scenario;
}

}  // namespace scenario
