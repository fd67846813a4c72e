// The production time source: a QTimer per Timer control following Enabled and Interval,
// ticks under the guard, and the system clocks. Nothing here waits for a timer.

#include <gtest/gtest.h>

#include <QTime>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "core/form1_description.h"
#include "model/headless_runtime.h"
#include "window/events/system_time.h"

namespace {

// Exclusive upper bound for a time of day: the last valid value is 86,399,999.
constexpr std::int64_t kMsPerDay = 86'400'000;

// A timeout as the event loop would deliver it.
void fire(const QTimer* beat) {
  // A failed ASSERT leaves only this function, so a null beat is not invoked, but the calling test
  // carries on with its failure recorded.
  ASSERT_NE(beat, nullptr);
  // QTimer::timeout is a private signal that outside code cannot emit, so it is invoked by name.
  // Timer and test share a thread, which makes the call direct: the slots have run when it
  // returns.
  QMetaObject::invokeMethod(const_cast<QTimer*>(beat), "timeout");
}

// Members are initialised in the order they are declared: the form needs metrics, and time needs
// both form and guard, so time comes last.
class SystemTimeTest : public testing::Test {
 protected:
  SystemTimeTest() : time(form, guard) {}

  model::Timer& timer(const char* name) { return form.get<model::Timer>(name); }
  const QTimer* beatOf(const char* name) { return time.timers().beatOf(timer(name)); }

  std::optional<model::RuntimeError> error;
  ui::EventGuard guard{[this](const model::RuntimeError& e) { error = e; }};
  model::FixedTextMetrics metrics;
  model::Form form{core::form1Description(), nullptr, metrics};
  ui::SystemTime time;
};

TEST_F(SystemTimeTest, BeatsFollowEnabledAndInterval) {
  // Kept for the whole test, because the later checks compare addresses: the same pointer means
  // the same shared QTimer.
  const QTimer* hundred = beatOf("Timer1");
  ASSERT_NE(hundred, nullptr);
  EXPECT_TRUE(hundred->isActive());
  EXPECT_EQ(hundred->interval(), 100);
  EXPECT_EQ(hundred->timerType(), Qt::CoarseTimer);
  EXPECT_EQ(beatOf("Timer2"), nullptr);
  EXPECT_EQ(beatOf("Timer3"), nullptr);

  timer("Timer2").Enabled = true;
  EXPECT_EQ(beatOf("Timer2"), hundred) << "equal intervals share one beat";
  // Moves Timer2 to a beat of its own; the shared one must not take on the new interval, since
  // Timer1 still uses it.
  timer("Timer2").Interval = 250;
  const QTimer* other = beatOf("Timer2");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, hundred);
  EXPECT_EQ(other->interval(), 250);
  EXPECT_TRUE(other->isActive());
  timer("Timer2").Interval = 0;
  EXPECT_EQ(beatOf("Timer2"), nullptr) << "Interval 0 never ticks";
  // Reads through the pointer taken before the change, so a beat without timers has to be stopped
  // but not yet destroyed at this point.
  EXPECT_FALSE(other->isActive()) << "a beat nobody waits for stops";
  timer("Timer2").Interval = 100;
  EXPECT_EQ(beatOf("Timer2"), hundred);
  timer("Timer2").Enabled = false;
  EXPECT_EQ(beatOf("Timer2"), nullptr);
  EXPECT_TRUE(hundred->isActive()) << "Timer1 still ticks on it";
  // A control that is not a Timer gets null, as a disabled timer does.
  EXPECT_EQ(time.timers().beatOf(form.get<model::Label>("lbcas")), nullptr);
}

// The beats' order and timing with a clock the test sets.
class BeatTest : public testing::Test {
 protected:
  // The timers read the time through this lambda, so changing now moves their clock while no real
  // time passes. The handlers write down names in the order in which the form's timers tick.
  BeatTest() : timers(form, guard, [this] { return now; }) {
    for (const char* name : {"Timer1", "Timer2", "Timer3"}) {
      form.get<model::Timer>(name).on(model::Event::Timer, [this, name] { ticks.push_back(name); });
    }
  }
  model::Timer& timer(const char* name) { return form.get<model::Timer>(name); }
  // The beat of `name` fires at `at`; the timers it ticks, in order.
  std::vector<std::string> beatAt(const char* name, std::int64_t at) {
    // Cleared first so that the result holds this beat alone, and now is set before firing because
    // due times are judged against it. A timer without a beat fails the test inside fire and
    // yields an empty list.
    ticks.clear();
    now = at;
    fire(timers.beatOf(timer(name)));
    return ticks;
  }

  std::int64_t now = 1'000;
  std::vector<std::string> ticks;
  std::optional<model::RuntimeError> error;
  ui::EventGuard guard{[this](const model::RuntimeError& e) { error = e; }};
  model::FixedTextMetrics metrics;
  model::Form form{core::form1Description(), nullptr, metrics};
  ui::QtTimers timers;
};

using Ticks = std::vector<std::string>;

TEST_F(BeatTest, TimerJoinsTheBeatAFullIntervalAfterEnabling) {
  EXPECT_EQ(beatAt("Timer1", 1'100), Ticks{"Timer1"});
  now = 1'150;
  timer("Timer2").Enabled = true;  // due at 1250: the beat at 1300
  // At 1200 Timer2 is still 50 ms short of its due time, far more than the 5 ms of earliness that
  // a 100 ms interval allows.
  EXPECT_EQ(beatAt("Timer1", 1'200), Ticks{"Timer1"});
  EXPECT_EQ(beatAt("Timer1", 1'300), (Ticks{"Timer1", "Timer2"})) << "in the form's order";
  EXPECT_EQ(beatAt("Timer2", 1'400), (Ticks{"Timer1", "Timer2"}));

  // A coarse beat may come up to 5% early and still counts; earlier than that it does not.
  now = 2'000;
  timer("Timer3").Enabled = true;  // due at 3000
  // For this 1000 ms interval 5% is 50 ms, so the limit lies at 2950: 2900 is too early and 2960
  // counts.
  EXPECT_EQ(beatAt("Timer3", 2'900), Ticks{});
  EXPECT_EQ(beatAt("Timer3", 2'960), Ticks{"Timer3"});
}

TEST_F(BeatTest, HandlerThatDisablesALaterTimerStopsItsTickOnTheSameBeat) {
  timer("Timer2").Enabled = true;
  // Replaces the handler set by the fixture; if both ran, Timer1 would be listed twice. Timer2 is
  // due on this same beat and comes after Timer1, so only a fresh look at Enabled before its tick
  // can hold it back.
  timer("Timer1").on(model::Event::Timer, [this] {
    ticks.push_back("Timer1");
    timer("Timer2").Enabled = false;
  });
  EXPECT_EQ(beatAt("Timer1", 1'100), Ticks{"Timer1"});
  EXPECT_EQ(timers.beatOf(timer("Timer2")), nullptr);
}

TEST_F(BeatTest, ErrorInATickReachesTheGuardAndEndsTheRun) {
  timer("Timer2").Enabled = true;
  now = 1'000;
  timer("Timer1").on(model::Event::Timer, [this] {
    // Recorded before the assignment that raises the error, so the list shows that the handler did
    // run.
    ticks.push_back("Timer1");
    form.get<model::Label>("lbhotovo").ForeColor = 0x01000000;
  });
  EXPECT_EQ(beatAt("Timer1", 1'100), Ticks{"Timer1"}) << "Timer2's tick is dropped";
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), 380);
  // Timer1 still has a beat after the error, or fire would fail the test, but firing it no longer
  // reaches a handler.
  EXPECT_EQ(beatAt("Timer1", 1'200), Ticks{});
}

TEST(SystemClock, ReadsLocalTimeOfDayAndASteadyCount) {
  const ui::SystemClock clock;
  // The two QTime readings bracket the clock's own, so it is checked without a tolerance. Across
  // midnight before could be 86,399,999 and after 2; the bracket then means nothing and only the
  // range checks apply.
  const std::int64_t before = QTime::currentTime().msecsSinceStartOfDay();
  const std::int64_t wall = clock.wallMsOfDay();
  const std::int64_t after = QTime::currentTime().msecsSinceStartOfDay();
  EXPECT_GE(wall, 0);
  EXPECT_LT(wall, kMsPerDay);
  if (before <= after) {  // not across midnight
    EXPECT_GE(wall, before);
    EXPECT_LE(wall, after);
  }
  const std::int64_t first = clock.steadyMs();
  // Equality is allowed because both readings may fall within the same millisecond.
  EXPECT_GE(clock.steadyMs(), first);
  EXPECT_GT(first, 0);
}

}  // namespace
