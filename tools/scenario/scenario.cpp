/*
 * Turns scenario text into a list of checked commands. feed() cuts the incoming pieces into lines
 * and keeps an unfinished one in pending_; readLine() counts each line, splits it into words and
 * has parseLine() check them against the form description. The first fault is stored in error_,
 * after which feed() takes nothing more and finish() returns the fault in place of the scenario.
 * finish() comes last and once, as it moves the scenario out.
 */
#include "tools/scenario/scenario.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "tools/scenario/printable.h"

namespace scenario {
namespace {

using Verb = Command::Verb;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whole multiples of a mebibyte are shown in MiB: 67108864 gives "64 MiB", while 1500 gives "1500
// bytes".
std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// The words of a line; a line of more words than any command takes reports one extra.
struct Words {
  static constexpr std::size_t kMost = 4;
  std::array<std::string_view, kMost> word;
  std::size_t count = 0;
};

// The words are views into `line`, so they are valid only as long as its text is.
Words splitWords(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (i < line.size() && words.count < Words::kMost) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave i equal to begin at the end of the line, and no empty word is stored.
    if (i > begin) words.word[words.count++] = line.substr(begin, i - begin);
  }
  return words;
}

// Reads into 64 bits, so that 2147483648 arrives whole and fails the range check instead of
// wrapping. The whole text must be the number: "12x" leaves `rest` short of the end and is
// refused, as is an empty word.
std::optional<std::int32_t> parseInteger(std::string_view text, std::int32_t lowest,
                                         std::int32_t highest) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || rest != end || value < lowest || value > highest) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// HH:MM:SS.mmm, each field with exactly its number of digits.
std::optional<std::int32_t> parseWallClock(std::string_view text) {
  if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
    return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t length, std::int32_t highest) {
    // parseInteger would take "-0" as 0, so every character is first required to be a digit.
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::optional<std::int32_t>{};
    }
    return parseInteger(text.substr(at, length), 0, highest);
  };
  const auto h = field(0, 2, 23), m = field(3, 2, 59), s = field(6, 2, 59), ms = field(9, 3, 999);
  if (!h || !m || !s || !ms) return std::nullopt;
  // 14:05:12.250 gives 50712 seconds, hence 50712250; the largest time, 23:59:59.999, gives
  // 86399999, well within 32 bits.
  return ((*h * 60 + *m) * 60 + *s) * 1000 + *ms;
}

std::optional<std::uint16_t> findControl(const model::FormDescription& form,
                                         std::string_view name) {
  // Command::control has 16 bits, so the search stops after 65535 controls and the cast below
  // cannot wrap.
  const std::size_t count =
      std::min<std::size_t>(form.controls.size(), std::numeric_limits<std::uint16_t>::max());
  for (std::size_t i = 0; i < count; ++i) {
    if (form.controls[i].name == name) return static_cast<std::uint16_t>(i);
  }
  return std::nullopt;
}

// When `command` is empty, `error` says why the line was refused.
struct LineResult {
  std::optional<Command> command;
  std::string error;
};

// Needs at least one word, which readLine() makes sure of. Word counts include the verb, so click
// expects 2 and scroll 3.
LineResult parseLine(const Words& words, std::int32_t line, const model::FormDescription& form) {
  const std::string_view verb = words.word[0];
  const auto expectWords = [&](std::size_t count) { return words.count == count; };
  const auto shown = [](std::string_view word) { return printable(word, kShownWordCharacters); };
  constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();

  if (verb == "clock") {
    if (!expectWords(2)) return {{}, "clock takes one time, HH:MM:SS.mmm"};
    const auto ms = parseWallClock(words.word[1]);
    if (!ms) return {{}, "clock time must be HH:MM:SS.mmm"};
    return {Command{Verb::Clock, 0, line, *ms}, {}};
  }
  if (verb == "wait" || verb == "suspend") {
    if (!expectWords(2)) return {{}, std::string(verb) + " takes one duration in milliseconds"};
    const auto ms = parseInteger(words.word[1], 0, kLongest);
    if (!ms) return {{}, std::string(verb) + " duration must be a whole number of milliseconds"};
    return {Command{verb == "wait" ? Verb::Wait : Verb::Suspend, 0, line, *ms}, {}};
  }
  if (verb == "click" || verb == "scroll") {
    const bool click = verb == "click";
    if (!expectWords(click ? 2 : 3)) {
      return {{}, click ? "click takes a button name" : "scroll takes a scroll bar and a value"};
    }
    const std::string_view name = words.word[1];
    const auto index = findControl(form, name);
    if (!index) return {{}, "unknown control " + shown(name)};
    const auto& control = form.controls[*index];
    const model::Kind wanted = click ? model::Kind::CommandButton : model::Kind::VScrollBar;
    if (control.kind != wanted) {
      // The name has matched one in the form description by now, so unlike an unknown word it goes
      // into the message as it stands.
      return {{}, std::string(name) + " is not a " + model::kindName(wanted)};
    }
    if (click) return {Command{Verb::Click, *index, line, 0}, {}};
    // A scroll bar may have its larger value in min: with min 60 and max 0 the accepted range is
    // still 0..60.
    const std::int32_t lowest = std::min(control.min, control.max);
    const std::int32_t highest = std::max(control.min, control.max);
    const auto value = parseInteger(words.word[2], lowest, highest);
    if (!value) {
      return {{},
              "scroll value for " + std::string(name) + " must lie in " + std::to_string(lowest) +
                  ".." + std::to_string(highest)};
    }
    return {Command{Verb::Scroll, *index, line, *value}, {}};
  }
  return {{}, "unknown command " + shown(verb)};
}

}  // namespace

Parser::Parser(const model::FormDescription& form, std::size_t maxInputBytes)
    : form_(form), maxInputBytes_(maxInputBytes) {
  // The scenario keeps this pointer after finish() has handed it over, so the description must
  // outlive both the parser and the scenario.
  scenario_.form = &form;
}

void Parser::fail(int line, std::string message) {
  error_ = ParseError{line, std::move(message)};
}

bool Parser::feed(std::string_view bytes) {
  if (error_) return false;
  // Reads up to the limit first, so that a fault ahead of it is the one reported.
  const std::size_t allowed = std::min(bytes.size(), maxInputBytes_ - inputBytes_);
  // With 10 bytes left and a piece of 15, the first 10 are read and the limit counts as exceeded;
  // input of exactly the limit passes. inputBytes_ never grows past maxInputBytes_, so the
  // subtraction above cannot wrap.
  const bool overLimit = allowed < bytes.size();
  bytes = bytes.substr(0, allowed);
  inputBytes_ += allowed;

  while (!bytes.empty() && !error_) {
    const std::size_t newline = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, newline);
    if (newline == std::string_view::npos) {
      // Keeps just enough of an unfinished line to tell that it is too long: its longest
      // content and a carriage return, then one byte more.
      const std::size_t room = kMaxLineBytes + 2 - pending_.size();
      pending_.append(piece.substr(0, room));
      if (pending_.size() > kMaxLineBytes + 1) {
        fail(line_ + 1, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
      }
      break;
    }
    if (pending_.empty()) {
      readLine(piece);
    } else {
      // Cutting the joined line at 4098 bytes hides no fault: even if the last byte kept is a
      // carriage return, 4097 remain and readLine() refuses them.
      pending_.append(piece.substr(0, kMaxLineBytes + 2 - pending_.size()));
      readLine(pending_);
      pending_.clear();
    }
    bytes.remove_prefix(newline + 1);
  }
  if (overLimit && !error_) fail(0, "longer than " + sizeText(maxInputBytes_));
  return !error_;
}

std::variant<Scenario, ParseError> Parser::finish() {
  // A text that ends with a newline leaves pending_ empty, so no extra line is read or counted.
  if (!error_ && !pending_.empty()) {
    readLine(pending_);
    pending_.clear();
  }
  if (error_) return *error_;
  return std::move(scenario_);
}

void Parser::readLine(std::string_view text) {
  ++line_;
  // The carriage return goes before the length check, since line ends do not count; a byte-order
  // mark is removed after it, so its three bytes do.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.size() > kMaxLineBytes) {
    fail(line_, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
    return;
  }
  // Some editors start a UTF-8 file with a byte-order mark; it is not part of the text.
  if (line_ == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  const Words words = splitWords(text);
  // splitWords() stores no empty words, so front() is valid. Blanks may stand before the '#'.
  if (words.count == 0 || words.word[0].front() == '#') return;
  auto result = parseLine(words, line_, form_);
  if (!result.command) {
    fail(line_, std::move(result.error));
    return;
  }
  // A clock line ahead of every other command sets where the run starts.
  if (result.command->verb == Verb::Clock && scenario_.commands.empty()) {
    // Nothing is added to the commands here, so a second clock line directly after this one
    // replaces the start time; clock lines after any other command are kept as commands.
    scenario_.startWallMsOfDay = result.command->number;
    return;
  }
  scenario_.commands.push_back(*result.command);
}

std::variant<Scenario, ParseError> parse(std::string_view text,
                                         const model::FormDescription& form) {
  Parser parser(form);
  // The result can be ignored, as finish() returns the stored fault.
  parser.feed(text);
  return parser.finish();
}

}  // namespace scenario
