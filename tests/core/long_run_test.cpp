/*
 * Drives the form with random clicks, bar moves, waits and sleeps for two simulated days and
 * checks it after every event. Three views must agree: the controls as the invariant checker sees
 * them, the running and done states of the fixture, and what CountdownWatch tells its observers.
 * The first disagreement is kept with its simulated time, and the loop ends the test after the
 * step that caused it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "core/countdown_watch.h"
#include "form1_fixture.h"
#include "model/runtime_error.h"
#include "model/time_units.h"
#include "tools/scenario/invariants.h"

namespace core_test {
namespace {

using core::Completion;
using core::Countdown;
using core::CountdownEvents;
using core::CountdownWatch;
using core::toSeconds;

constexpr std::int64_t kSimulated = 48LL * 3600 * 1000;

// What the services hear of the countdown, checked as it is told: every second and every
// end belongs to a running countdown, a second is told before the end it tells, and the
// completion comes once the countdown's duration has gone (a bar lowered while counting
// brings it forward).
class ToldCountdown final : public CountdownEvents {
 public:
  explicit ToldCountdown(Form1Fixture& f) : f_(f) {}
  void countdownStarted(const Countdown&) override { running = true; }
  void secondPassed(const Countdown& c) override {
    // The end itself is excluded: from endsAtSteadyMs on, only the completion may be told.
    if (!running || f_.runtime.now() >= c.endsAtSteadyMs) fault("a second");
  }
  void completed(const Completion&) override {
    // Worked out anew from the form, since a bar moved while counting changes tdoba. Lowered from
    // 60 s to 20 s at +30 s, the end becomes +20 s and a completion at +30.1 s is in order; a late
    // one, as after a sleep, passes too.
    const std::int64_t end =
        f_.form1.countdownStartSteadyMs() + toSeconds(f_.form1.tdoba) * model::kMsPerSecond;
    if (!running || f_.runtime.now() < end) fault("a completion");
    running = false;
    ++completions;
  }
  void stopped() override {
    if (!running) fault("a stop");
    running = false;
  }

  bool running = false;
  int completions = 0;
  std::string broken;

 private:
  void fault(const char* what) {
    // Keeps the first fault only, because later ones may just follow from it.
    if (broken.empty()) broken = std::string(what) + " told out of turn";
  }

  Form1Fixture& f_;
};

TEST(LongRunTest, FortyEightHoursOfMixedUseKeepTheWindowConsistent) {
  std::setlocale(LC_TIME, "C");
  Form1Fixture f(hms(21, 30, 0));
  scenario::InvariantChecker checker;
  CountdownWatch watch(f.form1, f.runtime.form());
  ToldCountdown told(f);
  watch.addObserver(told);
  std::int64_t events = 0;
  std::string broken;
  f.runtime.setAfterEvent([&] {
    ++events;
    // Checking stops at the first failure so that its text and time are not overwritten; events
    // are still counted.
    if (broken.empty()) {
      broken = checker.check(f.runtime.form());
      if (broken.empty() && told.running != f.running()) broken = "the countdown told otherwise";
      if (broken.empty()) broken = told.broken;
      if (!broken.empty()) broken += " at +" + std::to_string(f.runtime.now()) + " ms";
    }
  });

  // A fixed seed repeats the same run with the same standard library. Another library may map the
  // numbers to other steps, as the standard leaves the distribution's method open.
  std::mt19937_64 random(20261218);
  const auto pick = [&](std::int64_t lowest, std::int64_t highest) {
    return std::uniform_int_distribution<std::int64_t>(lowest, highest)(random);
  };
  const char* buttons[] = {"cb3", "cb7", "cb10", "cbstart", "cbstop"};
  // Mostly short durations, so that countdowns finish and ring; now and then anything up
  // to the top of the bar, 24 hours included.
  const struct {
    const char* name;
    std::int16_t top;
    std::int16_t usualTop;
  } bars[] = {{"vsh", 24, 0}, {"vsm", 59, 3}, {"vss", 59, 59}};

  int completions = 0;
  bool wasDone = false;
  try {
    while (f.runtime.now() < kSimulated) {
      // Out of ten steps, on average three click, one moves a bar, one sleeps, one waits up to ten
      // minutes and four wait up to 3 s.
      switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
          f.runtime.click(buttons[pick(0, 4)]);
          break;
        case 3: {
          const auto& bar = bars[pick(0, 2)];
          // Nine times in ten the usual top applies: hours stay 0 and minutes reach 3, so most
          // countdowns last under 4 minutes.
          const std::int16_t top = pick(0, 9) == 0 ? bar.top : bar.usualTop;
          f.runtime.scroll(bar.name, static_cast<std::int16_t>(pick(0, top)));
          break;
        }
        case 4:
          f.runtime.suspend(pick(0, 9) == 0 ? pick(60'000, 2 * 3'600'000) : pick(0, 5000));
          break;
        case 5:
          f.runtime.wait(pick(10'000, 10 * 60'000));
          break;
        default:
          f.runtime.wait(pick(0, 3000));
          break;
      }
      // Counts the change into done, not the steps spent there. Done lasts until a click, which is
      // a step of its own, so sampling once per step misses no completion and the total can be
      // compared with the watch's.
      if (f.done() && !wasDone) ++completions;
      wasDone = f.done();
      ASSERT_EQ(broken, "");
    }
  } catch (const model::RuntimeError& error) {
    FAIL() << "run-time error at +" << f.runtime.now() << " ms: " << error.what();
  }
  EXPECT_EQ(broken, "");
  EXPECT_GT(completions, 100) << "the run should ring often to mean anything";
  EXPECT_EQ(told.completions, completions);
  RecordProperty("events", std::to_string(events));
  std::cout << "simulated 48 h: " << events << " events, " << completions << " completions\n";
}

}  // namespace
}  // namespace core_test
