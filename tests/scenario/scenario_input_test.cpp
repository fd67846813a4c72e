// What the scenario reader makes of hostile or unusual input: bytes that must not reach a
// terminal, over-long lines and inputs, byte-order marks, and text arriving in pieces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/form1_description.h"
#include "tools/scenario/printable.h"
#include "tools/scenario/scenario.h"

namespace scenario_test {
namespace {

using scenario::Command;
using scenario::kShownWordCharacters;
using scenario::parse;
using scenario::ParseError;
using scenario::Parser;
using scenario::printable;
using scenario::Scenario;
using namespace std::string_literals;

// U+FEFF in UTF-8. It is skipped only once, at the very start of the input.
const std::string kByteOrderMark = "\xef\xbb\xbf";
// U+202E in UTF-8, which makes a terminal show the text after it in reverse order.
const std::string kRightToLeftOverride = "\xe2\x80\xae";

// "#" followed by `length` letters, built by appending: GCC 12 at -O3 misreads
// `"#" + std::string(...)` (an insert at the front) as an overlapping copy (-Wrestrict).
std::string commentLine(std::size_t length) {
  // The result is one byte longer than `length`, so 4095 gives a line exactly at the 4096-byte
  // limit and 4096 gives one just over it.
  return "#"s.append(length, 'x');
}

// A parse result as one line of text, so that results compare and print plainly.
std::string describe(const std::variant<Scenario, ParseError>& result) {
  std::ostringstream out;
  if (const auto* error = std::get_if<ParseError>(&result)) {
    out << "error at line " << error->line << ": " << error->message;
    return out.str();
  }
  const auto& s = std::get<Scenario>(result);
  out << "start " << s.startWallMsOfDay << ';';
  for (const auto& c : s.commands) {
    // Only clicks and scrolls name a control, so controlName() is asked for those alone.
    out << ' ' << static_cast<int>(c.verb) << '@' << c.line << ':'
        << (c.verb == Command::Verb::Click || c.verb == Command::Verb::Scroll ? s.controlName(c)
                                                                              : "")
        << '=' << c.number;
  }
  return out.str();
}

std::string parsedWhole(std::string_view text) {
  return describe(parse(text, core::form1Description()));
}

// Cuts the text at fixed byte counts, so a piece may end inside a word, a line ending or a
// multi-byte character. What feed() returns is ignored, since finish() reports the error anyway. A
// pieceSize of zero would never end the loop.
std::string parsedInPieces(std::string_view text, std::size_t pieceSize) {
  Parser parser(core::form1Description());
  for (std::size_t at = 0; at < text.size(); at += pieceSize) {
    parser.feed(text.substr(at, pieceSize));
  }
  return describe(parser.finish());
}

// The last rows of the table count an escape as four shown characters. After 59 letters "\x01"
// would reach 63, past the limit of 60, so it is dropped whole and the ellipsis follows. After 56
// letters it fits exactly, and only the "b" behind it is cut.
TEST(PrintableTest, EscapesWhatWouldActOnATerminalAndCutsLongWords) {
  const std::string sixty(60, 'a');
  const struct {
    std::string word, shown;
  } cases[] = {
      {"cb3", "cb3"},
      {"příliš_žluťoučký", "příliš_žluťoučký"},
      {"a\\x41", "a\\x5Cx41"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"nul\0byte"s, "nul\\x00byte"},
      {"del\x7f", "del\\x7F"},
      {"c1\xc2\x9b", "c1\\xC2\\x9B"},  // CSI as a C1 control
      {"rlo" + kRightToLeftOverride + "cba", "rlo\\xE2\\x80\\xAEcba"},
      {kByteOrderMark + "bom", "\\xEF\\xBB\\xBFbom"},
      {"bad\xff", "bad\\xFF"},
      {"overlong\xc0\xaf", "overlong\\xC0\\xAF"},
      {"surrogate\xed\xa0\x80", "surrogate\\xED\\xA0\\x80"},
      {"beyond\xf4\x90\x80\x80", "beyond\\xF4\\x90\\x80\\x80"},
      {"cut\xc5", "cut\\xC5"},
      {"astral\xf0\x9f\xa5\x9a", "astral\xf0\x9f\xa5\x9a"},
      {sixty, sixty},
      {sixty + "b", sixty + "…"},
      {std::string(59, 'a') + "\x01", std::string(59, 'a') + "…"},  // an escape is not split
      {std::string(56, 'a') + "\x01" + "b", std::string(56, 'a') + "\\x01…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(printable(c.word, kShownWordCharacters), c.shown);
  }
  // Each "č" is two bytes, so 61 of them make 122 bytes and the 60 that are kept make 120.
  std::string czech;
  for (int i = 0; i < 61; ++i) czech += "č";
  EXPECT_EQ(printable(czech, 60), czech.substr(0, 120) + "…") << "characters count, not bytes";
}

TEST(ScenarioInputTest, HostileWordsAreReportedEscapedAndShort) {
  // The megabyte word breaks the line limit, with or without a newline after it. The 4000-letter
  // word stays within that limit and is only shortened in the message.
  const std::string megabyteWord(1 << 20, 'x');
  const std::string longWord(4000, 'x');
  const struct {
    std::string text;
    std::string result;
  } cases[] = {
      {"wait 1\ncli\0ck cb3\n"s, "error at line 2: unknown command cli\\x00ck"},
      {"click cb\xff\n", "error at line 1: unknown control cb\\xFF"},
      {"\x1b]0;owned\x07 cb3\n", "error at line 1: unknown command \\x1B]0;owned\\x07"},
      {"click \x1b[31mcb3\x1b[0m\n", "error at line 1: unknown control \\x1B[31mcb3\\x1B[0m"},
      {"wait 1\n" + longWord + "\n",
       "error at line 2: unknown command " + std::string(60, 'x') + "…"},
      {"wait 1\n" + megabyteWord + "\n", "error at line 2: longer than 4096 bytes"},
      {"wait 1\n" + megabyteWord, "error at line 2: longer than 4096 bytes"},
      {commentLine(4095) + "\r\nwait 1\n", "start 36000000; 3@2:=1"},
      {commentLine(4096) + "\nwait 1\n", "error at line 1: longer than 4096 bytes"},
      {"click cb3\n" + kByteOrderMark + "click cb3\n",
       "error at line 2: unknown command \\xEF\\xBB\\xBFclick"},
      {kByteOrderMark, "start 36000000;"},
      {kByteOrderMark + kByteOrderMark + "wait 1",
       "error at line 1: unknown command \\xEF\\xBB\\xBFwait"},
      {"wait 1\r\r\n", "error at line 1: wait duration must be a whole number of milliseconds"},
  };
  // Besides the escaping, the cases fix the line-ending rules: one "\r" before "\n" is dropped and
  // does not count towards the 4096 bytes, while a second one stays in the line and spoils the
  // number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(parsedWhole(c.text), c.result);
    // The outcome, including the reported line, must not depend on how the bytes were divided.
    for (std::size_t piece : {1, 7, 4096}) EXPECT_EQ(parsedInPieces(c.text, piece), c.result);
  }
}

TEST(ScenarioInputTest, AByteOrderMarkAheadOfTheFirstLineIsSkipped) {
  const std::string text = "clock 07:30:00.000\nclick cb3\nscroll vsm 5\nwait 100\n";
  EXPECT_EQ(parsedWhole(kByteOrderMark + text), parsedWhole(text));
  EXPECT_EQ(parsedInPieces(kByteOrderMark + text, 1), parsedWhole(text));
  // Neither the mark, the "\r\n" nor a missing final newline makes a difference to the result.
  EXPECT_EQ(parsedWhole(kByteOrderMark + "click cb3\r\n"), parsedWhole("click cb3"));
}

TEST(ScenarioInputTest, GoldenScenariosReadTheSameInAnyPieces) {
  const std::filesystem::path golden =
      std::filesystem::path(MINUTKA_SOURCE_DIR) / "tests" / "scenario" / "golden";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(golden)) {
    if (entry.path().extension() != ".scn") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode hands the parser the file's bytes unchanged, line endings included.
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::string whole = parsedWhole(text);
    EXPECT_EQ(whole.find("error"), std::string::npos) << whole;
    for (std::size_t piece : {1, 2, 3, 5, 64}) EXPECT_EQ(parsedInPieces(text, piece), whole);
    ++seen;
  }
  // Without this the test would pass on a directory that holds no scenarios.
  EXPECT_GT(seen, 0);
}

TEST(ScenarioInputTest, InputPastTheLimitIsRefusedButAFaultAheadOfItIsReportedFirst) {
  const auto read = [](std::string_view text, std::size_t limit, std::size_t pieceSize) {
    Parser parser(core::form1Description(), limit);
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
      parser.feed(text.substr(at, pieceSize));
    }
    // The input limit is passed in here so that a few bytes are enough to reach it.
    return describe(parser.finish());
  };
  const std::string twenty = "wait 1\nwait 2\nwait 3";
  ASSERT_EQ(twenty.size(), 20u);
  for (std::size_t piece : {1, 6, 20, 21}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(read(twenty, 20, piece), "start 36000000; 3@1:=1 3@2:=2 3@3:=3");
    EXPECT_EQ(read(twenty + "\n", 20, piece), "error at line 0: longer than 20 bytes");
    // This text is 21 bytes, so it breaks the limit too, but the bad second line lies within the
    // first 20 bytes and wins. That holds even when a 21-byte piece delivers everything in one
    // call.
    EXPECT_EQ(read("wait 1\nwait x\nwait 3\n", 20, piece),
              "error at line 2: wait duration must be a whole number of milliseconds");
  }
}

TEST(ScenarioInputTest, EndlessInputIsRefusedAtTheLimit) {
  // Like `yes '# more'` on standard input: the parser keeps refusing once it is over.
  Parser parser(core::form1Description());
  // Seven bytes at a time brings the chunk to 65541 bytes, ending on a whole line.
  std::string chunk;
  while (chunk.size() < 65536) chunk += "# more\n";
  // Counts only the chunks that were accepted; the loop ends at the first refusal.
  std::size_t fed = 0;
  while (parser.feed(chunk)) fed += chunk.size();
  // Together these two place the refusal at the first chunk that would pass the limit, neither
  // earlier nor later.
  EXPECT_LE(fed, Parser::kMaxInputBytes);
  EXPECT_GT(fed + chunk.size(), Parser::kMaxInputBytes);
  // Seven more bytes would fit beside the accepted chunks, so this shows that a refusal is final.
  EXPECT_FALSE(parser.feed("wait 1\n"));
  EXPECT_EQ(describe(parser.finish()), "error at line 0: longer than 64 MiB");
}

}  // namespace
}  // namespace scenario_test
