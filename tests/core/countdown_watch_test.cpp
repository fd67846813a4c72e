// The countdown as the services hear it, against the form on virtual time: each start,
// whole second, completion and STOP told once, with lengths and ends that match what the
// window shows.

#include "core/countdown_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/text.h"
#include "tests/core/form1_fixture.h"

namespace core_test {
namespace {

using core::Completion;
using core::Countdown;
using core::CountdownEvents;
using core::CountdownWatch;
using core::parseTimeOfDay;
using core::toSeconds;

// Every event as a line, stamped in virtual ms since the recording began; ends likewise.
class RecordedEvents final : public CountdownEvents {
 public:
  explicit RecordedEvents(const model::HeadlessRuntime& runtime)
      : runtime_(runtime), origin_(runtime.now()) {}

  void countdownStarted(const Countdown& c) override { record("started " + text(c)); }
  void secondPassed(const Countdown& c) override { record("second " + text(c)); }
  void completed(const Completion& c) override {
    record(std::string(c.afterEgg ? "egg " : "food ") + model::toUtf8(std::u16string(c.message)));
  }
  void stopped() override { record("stopped"); }

  std::vector<std::string> lines;

 private:
  std::string text(const Countdown& c) const {
    return std::to_string(c.secondsLeft) + "/" + std::to_string(c.lengthSeconds) + " ends " +
           std::to_string(c.endsAtSteadyMs - origin_);
  }
  void record(const std::string& line) {
    lines.push_back(std::to_string(runtime_.now() - origin_) + " " + line);
  }

  const model::HeadlessRuntime& runtime_;
  std::int64_t origin_;
};

struct Case {
  const char* name;
  std::function<void(model::HeadlessRuntime&)> act;
  std::vector<std::string> heard;
};

// The wall clock starts a quarter second into 10:00:00, so the countdown's seconds turn
// over 750 ms after a start and a second after each other, and its timer ticks 100 ms apart
// from the start on.
const Case kCases[] = {
    {"an egg runs out",
     [](model::HeadlessRuntime& r) {
       r.click("cb3");
       r.wait(4000);
     },
     {"0 started 3/3 ends 2750", "800 second 2/3 ends 2750", "1800 second 1/3 ends 2750",
      "2800 egg Vajíčka jsou hotová!"}},
    {"START with the bars' time runs out with the food message",
     [](model::HeadlessRuntime& r) {
       r.scroll("vsm", 1);
       r.scroll("vss", 2);
       r.click("cbstart");
       r.wait(62'000);
     },
     // ... and one line for each second between ...
     {"0 started 62/62 ends 61750", "800 second 61/62 ends 61750",
      "61800 food Jídlo máme hotové!"}},
    {"STOP",
     [](model::HeadlessRuntime& r) {
       r.click("cb10");
       r.wait(1000);
       r.click("cbstop");
       r.wait(20'000);
     },
     {"0 started 10/10 ends 9750", "800 second 9/10 ends 9750", "1000 stopped"}},
    {"nothing set runs out at the first tick",
     [](model::HeadlessRuntime& r) {
       r.click("cbstart");
       r.wait(1000);
     },
     {"0 started 0/0 ends -250", "100 food Jídlo máme hotové!"}},
    {"a bar moved while counting lengthens it at the next tick",
     [](model::HeadlessRuntime& r) {
       r.click("cb3");
       r.wait(1000);
       r.scroll("vss", 20);
       r.wait(300);
       r.click("cbstop");
     },
     {"0 started 3/3 ends 2750", "800 second 2/3 ends 2750", "1100 second 19/20 ends 19750",
      "1300 stopped"}},
    {"an egg pressed while counting starts afresh without a stop",
     [](model::HeadlessRuntime& r) {
       r.click("cb10");
       r.wait(2000);
       r.click("cb3");
       r.wait(4000);
     },
     {"0 started 10/10 ends 9750", "800 second 9/10 ends 9750", "1800 second 8/10 ends 9750",
      "2100 started 3/3 ends 4750", "2800 second 2/3 ends 4750", "3800 second 1/3 ends 4750",
      "4800 egg Vajíčka jsou hotová!"}},
    {"a sleep past the end completes once, at the wake",
     [](model::HeadlessRuntime& r) {
       r.click("cb7");
       r.wait(1000);
       r.suspend(60'000);
       r.wait(200);
     },
     {"0 started 7/7 ends 6750", "800 second 6/7 ends 6750", "61000 egg Vajíčka jsou hotová!"}},
    {"a new start after a completion",
     [](model::HeadlessRuntime& r) {
       r.click("cb3");
       r.wait(3000);
       r.click("cb3");
       r.wait(500);
     },
     {"0 started 3/3 ends 2750", "800 second 2/3 ends 2750", "1800 second 1/3 ends 2750",
      "2800 egg Vajíčka jsou hotová!", "3000 started 3/3 ends 5750"}},
    {"STOP before the first tick, with the last completion's 00:00:00 still shown",
     [](model::HeadlessRuntime& r) {
       r.click("cb3");
       r.wait(3000);
       r.click("cb7");
       r.wait(50);
       r.click("cbstop");
     },
     {"0 started 3/3 ends 2750", "800 second 2/3 ends 2750", "1800 second 1/3 ends 2750",
      "2800 egg Vajíčka jsou hotová!", "3000 started 7/7 ends 9750", "3050 stopped"}},
    {"the clock, the bars and the blink while idle tell nothing",
     [](model::HeadlessRuntime& r) {
       r.scroll("vsh", 2);
       r.scroll("vss", 5);
       r.wait(3000);
       r.click("cbstop");  // hidden: no click reaches it
     },
     {}},
};

TEST(CountdownWatch, TellsEachStartSecondCompletionAndStopOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Form1Fixture f(hms(10, 0, 0, 250));
    CountdownWatch watch(f.form1, f.runtime.form());
    RecordedEvents heard(f.runtime);
    watch.addObserver(heard);
    c.act(f.runtime);
    std::vector<std::string> lines = heard.lines;
    // Of a minute's lines, the start, its first second and the end stand for them all.
    if (lines.size() > 10) lines.erase(lines.begin() + 2, lines.end() - 1);
    EXPECT_EQ(lines, c.heard);
  }
}

// What each second tells matches what the label shows, and the end matches the tick that
// reads "00:00:00".
TEST(CountdownWatch, SecondsLeftAreTheLabelsAndTheEndIsTheCompletingTick) {
  Form1Fixture f(hms(10, 0, 0, 730));
  CountdownWatch watch(f.form1, f.runtime.form());
  struct Check final : CountdownEvents {
    Form1Fixture& f;
    std::int64_t endsAt = 0;
    std::int64_t completedAt = 0;
    int seconds = 0;
    explicit Check(Form1Fixture& fixture) : f(fixture) {}
    void countdownStarted(const Countdown& c) override { endsAt = c.endsAtSteadyMs; }
    void secondPassed(const Countdown& c) override {
      ++seconds;
      EXPECT_EQ(c.endsAtSteadyMs, endsAt);
      const auto shown = parseTimeOfDay(f.label("lbminut").Caption.get());
      ASSERT_TRUE(shown);
      EXPECT_EQ(c.secondsLeft, toSeconds(*shown));
    }
    void completed(const Completion&) override { completedAt = f.runtime.now(); }
    void stopped() override { ADD_FAILURE() << "no STOP was pressed"; }
  } check(f);
  watch.addObserver(check);
  f.runtime.scroll("vsm", 2);
  f.runtime.scroll("vss", 5);
  f.runtime.click("cbstart");
  f.runtime.wait(130'000);
  EXPECT_EQ(check.seconds, 124);
  EXPECT_GE(check.completedAt, check.endsAt);
  EXPECT_LT(check.completedAt, check.endsAt + 100);  // the timer's interval
  EXPECT_TRUE(f.done());
}

}  // namespace
}  // namespace core_test
