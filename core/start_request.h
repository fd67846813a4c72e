#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/form.h"

namespace core {

// What the three scroll bars are set to before START is pressed.
struct BarValues {
  std::int16_t hours = 0;    // 0 to 24
  std::int16_t minutes = 0;  // 0 to 59
  std::int16_t seconds = 0;  // 0 to 59
  friend bool operator==(const BarValues&, const BarValues&) = default;
};

// The three egg buttons, in the window's order.
enum class Egg { Namekko, Nahnilicku, Natvrdo };

// A press the window is to make as it opens, asked for from outside it (the command line):
// none, START with the bars set first, or an egg button.
using StartRequest = std::variant<std::monostate, BarValues, Egg>;

// A duration read for the bars, or why it cannot be: one short English phrase.
struct DurationReading {
  std::optional<BarValues> bars;
  std::string mistake;
};

// Reads "[[H:]MM:]SS" (each field 1 or 2 digits; H 0-24, MM and SS 0-59, as the bars hold
// them) or a plain number of seconds, which is spread over the bars: 90 -> 0:01:30,
// 5400 -> 1:30:00. More than 24 hours in all is refused, as is anything negative or
// malformed. 24 hours on the bars runs for 23:59:59, as START makes of it.
DurationReading readDuration(std::string_view text);

// The egg whose button `name` (UTF-8) names: the label above the button ("naměkko",
// "na hniličku", "natvrdo") or its ASCII spelling ("namekko", "nahnilicku"), with or
// without the space, ASCII letters in either case.
std::optional<Egg> eggNamed(std::string_view name);
// The egg's name in ASCII, as --egg takes it.
std::string_view eggName(Egg egg);

// Presses what was asked for as a person would: moves the bars and clicks START, or
// clicks the egg's button; the handlers wired to those controls do the rest. Runs after
// Load, as an event of the runtime's.
void pressAsAsked(model::Form& form, const StartRequest& request);

}  // namespace core
