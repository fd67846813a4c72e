/*
 * Checks scenario scripts at three levels: text parsed into a Scenario, a Scenario run into a
 * trace of timestamped property changes, and the driver program started as a child process. The
 * parse and run tests get their Scenario from parsed(), and runText() adds the run and hands back
 * trace and status. The TraceWriter test uses neither and sets a form's properties directly.
 * Traces are compared as exact text, so the order of the lines counts as much as their content.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/form1_description.h"
#include "model/headless/headless_runtime.h"
#include "model/runtime_error.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/scenario.h"
#include "tools/scenario/trace_writer.h"

namespace scenario_test {
namespace {

using scenario::Command;
using scenario::parse;
using scenario::ParseError;
using scenario::run;
using scenario::Scenario;
using scenario::TraceWriter;
using Verb = Command::Verb;

// A parse error fails the test but does not end it: the caller goes on with an empty Scenario, so
// check the number of commands before indexing them.
Scenario parsed(std::string_view text) {
  auto result = parse(text, core::form1Description());
  if (auto* error = std::get_if<ParseError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<Scenario>(result);
}

TEST(ScenarioParseTest, ReadsEveryCommandSkippingBlankAndCommentLines) {
  const Scenario s = parsed(
      "# a comment\n"
      "clock 23:59:50.250\n"
      "\n"
      "   click   cb7  \r\n"
      "scroll vsh 24\n"
      "wait 100\n"
      "  # indented comment\n"
      "suspend 0\n"
      "clock 00:00:01.000");
  // The opening clock line becomes the start, 86,390,250 ms after midnight, and adds no command:
  // six meaningful lines leave five commands.
  EXPECT_EQ(s.startWallMsOfDay, ((23 * 60 + 59) * 60 + 50) * 1000 + 250);
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].verb, Verb::Click);
  EXPECT_EQ(s.controlName(s.commands[0]), "cb7");
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].verb, Verb::Scroll);
  EXPECT_EQ(s.commands[1].number, 24);
  EXPECT_EQ(s.commands[2].verb, Verb::Wait);
  EXPECT_EQ(s.commands[3].verb, Verb::Suspend);
  EXPECT_EQ(s.commands[4].verb, Verb::Clock) << "a later clock line sets the wall clock mid-run";
  EXPECT_EQ(s.commands[4].number, 1000);
}

TEST(ScenarioParseTest, DefaultStartIsTenInTheMorning) {
  EXPECT_EQ(parsed("").startWallMsOfDay, 10 * 3'600'000);
}

TEST(ScenarioParseTest, RejectsMalformedLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* message;  // a part of it
  } cases[] = {
      {"click", "click takes a button name"},
      {"click cb7 now", "click takes a button name"},
      {"click cb8", "unknown control cb8"},
      {"click vsh", "vsh is not a CommandButton"},
      {"scroll cb7 3", "cb7 is not a VScrollBar"},
      {"scroll vsh 25", "must lie in 0..24"},
      {"scroll vss -1", "must lie in 0..59"},
      {"scroll vss 1.5", "must lie in 0..59"},
      {"scroll vss", "scroll takes a scroll bar and a value"},
      {"wait -5", "whole number of milliseconds"},
      {"wait 1e3", "whole number of milliseconds"},
      {"wait 99999999999", "whole number of milliseconds"},
      {"suspend", "suspend takes one duration"},
      {"clock 24:00:00.000", "HH:MM:SS.mmm"},
      {"clock 9:00:00.000", "HH:MM:SS.mmm"},
      {"clock 09:00:00", "HH:MM:SS.mmm"},
      {"press cb7", "unknown command press"},
      {"CLICK cb7", "unknown command CLICK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The bad line comes third, after a good line and a blank one, so a parser that skipped blanks
    // in its count would report 2.
    auto result =
        parse(std::string("wait 1\n\n") + c.text + "\nwait 1\n", core::form1Description());
    const auto* error = std::get_if<ParseError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, 3);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
  }
}

std::string runText(std::string_view text, int& status) {
  std::ostringstream out;
  status = run(parsed(text), out);
  return out.str();
}

TEST(ScenarioRunTest, LoadPrintsNothingAndTimeStampsAreVirtual) {
  int status = -1;
  EXPECT_EQ(runText("", status), "");
  EXPECT_EQ(status, 0);
  const std::string trace = runText("wait 250\n", status);
  // Only the first line is compared. It comes at 100 ms, when the default start still reads
  // 10:00:00.
  EXPECT_EQ(trace.substr(0, trace.find('\n')), "+100 lbcas.Caption \"10:00:00\"");
}

TEST(TraceWriterTest, WritesEachTracedPropertyInItsFormatAndErrorsAsErrorLines) {
  model::HeadlessRuntime runtime(core::form1Description(), core::loadPicture, 0);
  std::ostringstream out;
  // The writer gets the time as a callable, so each line carries the time of its change: all are
  // +1500 because the wait comes before them.
  TraceWriter trace(
      runtime.form(), [&runtime] { return runtime.now(); }, out);
  auto& lbhotovo = runtime.form().get<model::Label>("lbhotovo");
  runtime.wait(1500);
  lbhotovo.Caption = u"say \"hi\" \\ č";
  lbhotovo.ForeColor = 0x0000C0;
  // The trace gives a picture by name, here pbmod.
  runtime.form().get<model::PictureBox>("pbkure").Picture =
      runtime.form().get<model::PictureBox>("pbmod").Picture;
  runtime.form().get<model::VScrollBar>("vsh").Value = 24;
  runtime.form().get<model::Timer>("Timer3").Enabled = true;
  try {
    // 0x01000000 is 16777216, one above the largest 24-bit colour. The assignment throws, so the
    // trace gets an error line and no second ForeColor line.
    lbhotovo.ForeColor = 0x01000000;
  } catch (const model::RuntimeError& error) {
    trace.error(error.what());
  }
  EXPECT_EQ(out.str(),
            "+1500 lbhotovo.Caption \"say \\\"hi\\\" \\\\ č\"\n"
            "+1500 lbhotovo.ForeColor 0x0000C0\n"
            "+1500 pbkure.Picture pbmod\n"
            "+1500 vsh.Value 24\n"
            "+1500 Timer3.Enabled true\n"
            "+1500 error Invalid property value: lbhotovo.ForeColor 16777216\n");
}

// The driver binary itself: arguments, standard input and exit statuses.
std::string shell(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  // fread() returns 0 once the output has ended. Draining the pipe first keeps the child from
  // blocking on a full one while pclose() waits for it.
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  // pclose() gives a wait status, from which the exit code is taken. For a pipeline that is the
  // code of its last command, here the driver and not printf.
  status = WEXITSTATUS(pclose(pipe));
  return output;
}

TEST(TraceDriverTest, ReadsStandardInputAndExitsTwoOnAMalformedLineWithoutRunning) {
  int status = -1;
  const std::string trace = MINUTKA_TRACE;
  EXPECT_EQ(shell("printf 'click cb3\\nwait 100\\n' | LC_ALL=C " + trace, status),
            "+0 vss.Value 3\n+0 lbs.Caption \"3\"\n+0 Timer2.Enabled true\n"
            "+0 cbstart.Visible false\n+0 cbstop.Visible true\n"
            "+100 lbcas.Caption \"10:00:00\"\n+100 lbminut.Caption \"00:00:03\"\n");
  EXPECT_EQ(status, 0);

  EXPECT_EQ(shell("printf 'click cb3\\nwait x\\n' | " + trace + " 2>&1", status),
            "minutka-trace: line 2: wait duration must be a whole number of milliseconds\n");
  EXPECT_EQ(status, 2);

  // A scenario file that cannot be opened gives the same status 2, with nothing on standard
  // output.
  EXPECT_EQ(shell(trace + " /nonexistent/scenario 2>/dev/null", status), "");
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace scenario_test
