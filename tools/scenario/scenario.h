#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/description.h"

namespace scenario {

// One line of a scenario, kept in twelve bytes so that a long scenario costs little more
// memory than its text. Times are milliseconds.
struct Command {
  enum class Verb : std::uint8_t { Clock, Click, Scroll, Wait, Suspend };
  Verb verb = Verb::Wait;
  std::uint16_t control = 0;  // Click, Scroll: index into the form description's controls
  std::int32_t line = 0;      // 1-based, for messages
  std::int32_t number = 0;    // Clock: wall time of day; Scroll: value; Wait, Suspend: duration

  bool operator==(const Command&) const = default;
};
static_assert(sizeof(Command) <= 12);

struct Scenario {
  const model::FormDescription* form = nullptr;  // whose controls Command::control indexes
  std::int64_t startWallMsOfDay = 10 * 3'600'000;
  // A deque grows without moving what it holds, so a long scenario is never held twice.
  std::deque<Command> commands;

  std::string_view controlName(const Command& command) const {
    return form->controls[command.control].name;
  }
};

struct ParseError {
  int line;  // 0: the input as a whole, not one of its lines
  std::string message;

  bool operator==(const ParseError&) const = default;
};

// Reads a scenario piece by piece as it arrives, checking every control name, kind and
// scroll range against the form's description. Only the commands are kept, never the text,
// and the first fault ends the reading, so that nothing runs unless every line is sound.
class Parser {
 public:
  // A line is at most this long, not counting its line end ("\n" or "\r\n").
  static constexpr std::size_t kMaxLineBytes = 4096;
  // A scenario is at most this long. That admits some ten million commands, about 120 MB
  // kept, and refuses endless input before it costs more.
  static constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

  // `maxInputBytes` stays below 2 GiB, so that every line number fits its field.
  explicit Parser(const model::FormDescription& form, std::size_t maxInputBytes = kMaxInputBytes);

  // Takes the next piece of the text, which may end anywhere, even inside a line or a
  // character. Returns false once the scenario is known to be malformed; what follows is
  // then ignored.
  bool feed(std::string_view bytes);

  // Ends the text (its last line need not end with a line end) and hands over the result.
  std::variant<Scenario, ParseError> finish();

 private:
  void readLine(std::string_view text);
  void fail(int line, std::string message);

  const model::FormDescription& form_;
  std::size_t maxInputBytes_;
  std::size_t inputBytes_ = 0;
  std::int32_t line_ = 0;
  std::string pending_;  // the start of a line the last piece cut, kMaxLineBytes + 2 at most
  Scenario scenario_;
  std::optional<ParseError> error_;
};

// Reads a whole scenario held in memory.
std::variant<Scenario, ParseError> parse(std::string_view text, const model::FormDescription& form);

}  // namespace scenario
