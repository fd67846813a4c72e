// The window's timers while nobody can see it, on the tick schedule with the clocks set by
// the test: the clock and the blink never wake, the countdown wakes only where the taskbar
// or the completion needs it, and a window seen again is brought up to date at once, the
// blink on the phase it would have had.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/form1.h"
#include "core/form1_description.h"
#include "core/texts.h"
#include "core/tick_schedule.h"
#include "core/unseen_plan.h"
#include "core/wake_plan.h"
#include "model/headless/headless_runtime.h"
#include "model/text.h"
#include "model/time_units.h"

namespace core_test {
namespace {

using Ticks = std::vector<std::string>;

class SetClock final : public model::Clock {
 public:
  std::int64_t wallMsOfDay() const override { return model::withinDay(wall); }
  std::int64_t steadyMs() const override { return steady; }
  std::int64_t suspendedMs() const override { return 0; }
  void pass(std::int64_t ms) {
    steady += ms;
    wall += ms;
  }
  std::int64_t steady = 5'000;
  std::int64_t wall = 10 * 3'600'000 + 250;  // 10:00:00.250
};

// The form with its logic and the plan of the real window, driven as the window's timers
// drive it: sleep to the earliest instant the schedule names, then tick what is due.
class Window {
 public:
  Window() {
    schedule.beatOnWallSeconds();
    schedule.plan([this](const model::Timer& timer) { return unseen.next(timer); });
    form.load();
  }

  // The instant of the next wake, on the steady clock; none when nothing is armed.
  std::optional<std::int64_t> nextWake() {
    const core::TickSchedule::Wake wake = schedule.nextWake();
    std::optional<std::int64_t> at = wake.steadyMs;
    if (wake.wallMsOfDay && (!at || clock.steady + wake.wallInMs < *at)) {
      at = clock.steady + wake.wallInMs;
    }
    return at;
  }
  // Wakes as planned until `steadyMs`, and once at it: the wakes and the ticks of each.
  std::vector<std::pair<std::int64_t, Ticks>> runUntil(std::int64_t steadyMs) {
    std::vector<std::pair<std::int64_t, Ticks>> wakes;
    for (std::optional<std::int64_t> at = nextWake(); at && *at <= steadyMs; at = nextWake()) {
      clock.pass(std::max<std::int64_t>(*at - clock.steady, 0));
      wakes.emplace_back(clock.steady, tickDue());
    }
    clock.pass(steadyMs - clock.steady);
    return wakes;
  }
  Ticks tickDue() {
    ticks.clear();
    schedule.tickDue([this](model::Timer& timer) {
      ticks.emplace_back(timer.name());
      timer.tick();
    });
    return ticks;
  }
  // As the window does on a change of what can be seen: tick what is due now.
  Ticks see(bool seen) {
    unseen.setSeen(seen);
    return tickDue();
  }
  void click(const char* name) { form.get<model::CommandButton>(name).activate(); }
  std::string caption(const char* name) {
    return model::toUtf8(form.get<model::Label>(name).Caption.get());
  }
  model::Color blink() { return form.get<model::Label>("lbhotovo").ForeColor; }
  // Which shell the chick shows.
  std::string chick() {
    const model::PictureRef shown = form.get<model::PictureBox>("pbkure").Picture;
    for (const char* box : {"pbmod", "pbcerv"}) {
      if (shown == form.get<model::PictureBox>(box).Picture.get()) return box;
    }
    return shown ? "another" : "none";
  }

  SetClock clock;
  model::FixedTextMetrics metrics;
  model::Form form{core::form1Description(), core::loadPicture, metrics};
  core::Form1 form1{form, clock};
  core::WakePlan wakePlan{form1, form, clock};
  core::UnseenPlan unseen{form1, form,
                          [this](const model::Timer& timer) { return wakePlan.next(timer); }};
  core::TickSchedule schedule{form, clock};
  Ticks ticks;
};

std::string clockNow(const model::Clock& clock) {
  return model::toUtf8(core::clockText(core::currentTimeOfDay(clock)));
}

TEST(UnseenPlanTest, HiddenAndIdleNothingWakes) {
  Window window;
  window.runUntil(6'000);
  ASSERT_EQ(window.caption("lbcas"), clockNow(window.clock));
  EXPECT_TRUE(window.see(false).empty());
  EXPECT_FALSE(window.nextWake()) << "nothing to wake for";
  window.runUntil(6'000 + 3'600'000);
  EXPECT_EQ(window.caption("lbcas"), "10:00:01") << "an hour unseen";
  EXPECT_EQ(window.see(true), Ticks{"Timer1"}) << "at once, before anything is drawn";
  EXPECT_EQ(window.caption("lbcas"), clockNow(window.clock));
  EXPECT_EQ(window.caption("lbcas"), "11:00:01");
}

TEST(UnseenPlanTest, HiddenCountdownTicksAtEachNeedAndOnItsOwnLastSecond) {
  Window window;
  window.runUntil(5'500);
  window.form.get<model::VScrollBar>("vsm").Value = 1;
  window.click("cbstart");
  const std::int64_t end = window.form1.countdownStartSteadyMs() + 60'000;
  // Something outside asks for the label at each 10th second from the start.
  window.unseen.needCountdownAt([&window]() -> std::optional<std::int64_t> {
    const std::int64_t start = window.form1.countdownStartSteadyMs();
    return start + ((window.clock.steady - start) / 10'000 + 1) * 10'000;
  });
  window.see(false);
  std::vector<std::int64_t> wokenAt;
  for (const auto& [at, ticks] : window.runUntil(end + 5'000)) {
    EXPECT_EQ(ticks, Ticks{"Timer2"}) << "at " << at << ": the clock and blink wait";
    wokenAt.push_back(at - window.form1.countdownStartSteadyMs());
  }
  // The first tick shows the countdown's length; the last is its own end.
  EXPECT_EQ(wokenAt,
            (std::vector<std::int64_t>{850, 10'000, 20'000, 30'000, 40'000, 50'000, 60'000}));
  EXPECT_EQ(window.caption("lbminut"), "00:00:00");
  EXPECT_FALSE(window.nextWake()) << "done, the blink waits for the window";
  const Ticks shown = window.see(true);
  EXPECT_EQ(shown, (Ticks{"Timer1", "Timer3", "Timer3", "Timer3"}))
      << "five beats of the blink, run as three";
  EXPECT_EQ(window.caption("lbcas"), clockNow(window.clock));
}

TEST(UnseenPlanTest, WithoutANeedOnlyTheCompletionWakes) {
  Window window;
  window.runUntil(5'500);
  window.click("cb3");
  window.see(false);
  const auto wakes = window.runUntil(20'000);
  ASSERT_EQ(wakes.size(), 2U) << "the first tick, which shows the length, and the end";
  EXPECT_EQ(wakes[1].first, window.form1.countdownStartSteadyMs() + 3'000);
  EXPECT_EQ(window.caption("lbminut"), "00:00:00");
}

// The blink on a window unseen for a while shows the phase of one that stayed seen.
TEST(UnseenPlanTest, SeenAgainTheBlinkShowsThePhaseOfEveryMissedBeat) {
  for (const std::int64_t unseenMs : {300, 700, 1'300, 2'100, 3'050, 4'500, 9'999, 3'600'123}) {
    SCOPED_TRACE(unseenMs);
    Window seen;
    Window hidden;
    for (Window* window : {&seen, &hidden}) {
      window->runUntil(5'500);
      window->click("cb3");
    }
    for (Window* window : {&seen, &hidden}) window->runUntil(9'000);
    ASSERT_EQ(hidden.caption("lbminut"), "00:00:00");
    hidden.see(false);
    for (Window* window : {&seen, &hidden}) window->runUntil(9'000 + unseenMs);
    hidden.see(true);
    EXPECT_EQ(hidden.blink(), seen.blink());
    EXPECT_EQ(hidden.chick(), seen.chick());
    EXPECT_EQ(hidden.caption("lbcas"), seen.caption("lbcas"));
    // And on from there, beat for beat.
    for (Window* window : {&seen, &hidden}) window->runUntil(9'000 + unseenMs + 2'500);
    EXPECT_EQ(hidden.blink(), seen.blink());
  }
}

TEST(UnseenPlanTest, ACompletionWhileUnseenBlinksFromItsOwnSecond) {
  for (const std::int64_t afterEndMs : {500, 1'000, 1'500, 2'000, 2'500, 60'000}) {
    SCOPED_TRACE(afterEndMs);
    Window seen;
    Window hidden;
    for (Window* window : {&seen, &hidden}) {
      window->runUntil(5'500);
      window->click("cb7");
    }
    hidden.see(false);
    const std::int64_t end = hidden.form1.countdownStartSteadyMs() + 7'000;
    for (Window* window : {&seen, &hidden}) window->runUntil(end + afterEndMs);
    hidden.see(true);
    EXPECT_EQ(hidden.blink(), seen.blink());
    EXPECT_EQ(hidden.chick(), seen.chick());
  }
}

}  // namespace
}  // namespace core_test
