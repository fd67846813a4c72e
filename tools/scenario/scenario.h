#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/description.h"

namespace scenario {

// One line of a scenario. Times are milliseconds.
struct Command {
  enum class Verb { Clock, Click, Scroll, Wait, Suspend };
  Verb verb;
  int line;             // 1-based, for messages
  std::string control;  // Click, Scroll
  std::int64_t number;  // Clock: wall time of day; Scroll: value; Wait, Suspend: duration
};

struct Scenario {
  std::int64_t startWallMsOfDay = 10 * 3'600'000;
  std::vector<Command> commands;
};

struct ParseError {
  int line;
  std::string message;
};

// Reads a whole scenario, checking every control name, kind and scroll range against the
// form's description, so that nothing runs unless every line is sound.
std::variant<Scenario, ParseError> parse(std::string_view text, const model::FormDescription& form);

}  // namespace scenario
