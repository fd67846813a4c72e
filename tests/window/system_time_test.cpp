// The production time source: the timers asleep between planned wakes, through the clock
// seams (a clock the test sets and alarms it reads back), and the timerfd alarms on the
// system's clocks. Nothing here waits for a fixed time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <QTime>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/form1.h"
#include "core/form1_description.h"
#include "core/wake_plan.h"
#include "model/headless/headless_runtime.h"
#include "model/text.h"
#include "model/time_units.h"
#include "window/timers/system_time.h"
#include "window/timers/timerfd_alarms.h"

namespace window_test {
namespace {

// Drives the production timers in virtual time: a test moves this clock by hand, the timers answer
// by arming RecordedAlarms, and ringNext() passes time to the earliest alarm and calls wake(), as
// a real alarm would. The fixtures build on each other, from bare timers, through the form's logic
// with its wake plan, to beats kept on wall seconds. The last tests leave virtual time and run the
// system's clock and timerfd alarms under Qt's event loop, once with the kernel calls made to
// fail.
class SetClock final : public model::Clock {
 public:
  std::int64_t wallMsOfDay() const override { return model::withinDay(wall); }
  std::int64_t steadyMs() const override { return steady; }
  std::int64_t suspendedMs() const override { return suspended; }
  // Waking time moves both counts together. A test that changes wall alone plays someone setting
  // the clock, since steady must not notice that.
  void pass(std::int64_t ms) {
    steady += ms;
    wall += ms;
  }
  // The steady count runs on through a sleep, and suspended holds the slept share of it. That
  // share lets the timers tell a sleep from a wake that merely came late.
  void sleep(std::int64_t ms) {
    pass(ms);
    suspended += ms;
  }
  std::int64_t steady = 5'000;
  std::int64_t suspended = 0;
  std::int64_t wall = 10 * 3'600'000 + 250;  // 10:00:00.250
};

// Stands in for the system's alarms and never rings by itself. Each arm() replaces both alarms, so
// an empty value means that alarm is off, not left as it was.
class RecordedAlarms final : public window::WakeAlarms {
 public:
  void arm(std::optional<std::int64_t> steadyMs, std::optional<std::int64_t> wallMsOfDay,
           std::int64_t wallInMs) override {
    steady = steadyMs;
    wall = wallMsOfDay;
    wallIn = wallInMs;
  }
  std::optional<std::int64_t> steady;
  std::optional<std::int64_t> wall;
  // Milliseconds from the moment of arming to the wall alarm, not a time of day. It goes stale
  // once the clock moves, so the timers must arm again before ringNext() can use it.
  std::int64_t wallIn = 0;
};

// What the clock label should read now.
std::string clockLabel(const model::Clock& clock) {
  // Built from the clock at the moment of the call, so a test can compare it with a caption after
  // any change of the wall time.
  return model::toUtf8(core::clockText(core::currentTimeOfDay(clock)));
}

// The bare timers on the form's description, with no Form1 attached, so a tick does only what the
// test's own handler does.
class TimersTest : public testing::Test {
 protected:
  explicit TimersTest(window::QtTimers::Beats beats = window::QtTimers::Beats::AsCounted)
      : timers(form, guard, clock, alarms, beats) {}

  model::Timer& timer(const char* name) { return form.get<model::Timer>(name); }
  void recordTicks() {
    for (const char* name : {"Timer1", "Timer2", "Timer3"}) {
      timer(name).on(model::Event::Timer, [this, name] { ticks.push_back(name); });
    }
  }
  // Lets time pass to the earliest alarm and rings it; the timers that ticked.
  std::vector<std::string> ringNext() {
    // Cleared first, so the result holds the ticks of this wake alone.
    ticks.clear();
    std::optional<std::int64_t> next = alarms.steady;
    // The alarms count on different clocks, so the wall alarm is turned into a steady instant
    // before comparing. At steady 5100 with wallIn 650 it falls at 5750, and a steady alarm at
    // 5200 would win. On a tie both are reached by the same wake.
    if (alarms.wall && (!next || clock.steady + alarms.wallIn < *next)) {
      next = clock.steady + alarms.wallIn;
    }
    EXPECT_TRUE(next.has_value()) << "nothing armed";
    if (next) clock.pass(*next - clock.steady);
    timers.wake();
    return ticks;
  }

  SetClock clock;
  RecordedAlarms alarms;
  std::vector<std::string> ticks;
  // Filled by the guard's callback when a handler raises, so a test can look at the error after
  // the wake has returned.
  std::optional<model::RuntimeError> error;
  window::EventGuard guard{[this](const model::RuntimeError& e) { error = e; }};
  model::FixedTextMetrics metrics;
  model::Form form{core::form1Description(), nullptr, metrics};
  // Declared last because it is built from the form, guard, clock and alarms above, and so it is
  // also destroyed before them. Building it already arms the first alarm.
  window::QtTimers timers;
};

using Ticks = std::vector<std::string>;

TEST_F(TimersTest, WithoutAPlanEveryTimerTicksOnItsBeat) {
  recordTicks();
  // The clock starts at 5000 and the interval is 100.
  EXPECT_EQ(alarms.steady, 5'100) << "Timer1, a full interval after creation";
  EXPECT_FALSE(alarms.wall);
  EXPECT_EQ(ringNext(), Ticks{"Timer1"});
  // At 5150, half-way between two beats of Timer1, so that the two timers keep separate beats:
  // Timer1 at 5200 and 5300, Timer2 at 5250.
  clock.pass(50);
  timer("Timer2").Enabled = true;  // beats at 5250, 5350...
  EXPECT_EQ(ringNext(), Ticks{"Timer1"});
  EXPECT_EQ(clock.steady, 5'200);
  EXPECT_EQ(ringNext(), Ticks{"Timer2"});
  EXPECT_EQ(ringNext(), Ticks{"Timer1"});
  // Two ways to stop a timer: Timer2 is still enabled but has no interval, while Timer1 keeps its
  // interval and is disabled.
  timer("Timer2").Interval = 0;
  timer("Timer1").Enabled = false;
  EXPECT_FALSE(alarms.steady) << "nothing ticks: nothing is armed";
}

TEST_F(TimersTest, TicksOfOneWakeRunInTheFormsOrderAndSeeEachOther) {
  recordTicks();
  timer("Timer2").Enabled = true;  // the same beat as Timer1
  // This handler takes the place of the recording one, so it has to note its own tick. Both timers
  // are due at 5100, and Timer1 switches Timer2 off before its turn comes.
  timer("Timer1").on(model::Event::Timer, [this] {
    ticks.push_back("Timer1");
    timer("Timer2").Enabled = false;
  });
  EXPECT_EQ(ringNext(), Ticks{"Timer1"}) << "disabled by the tick before it";
}

TEST_F(TimersTest, AfterASleepWhatFellDueTicksOnceAndBeatsOnFromTheWaking) {
  recordTicks();
  EXPECT_EQ(ringNext(), Ticks{"Timer1"});
  ticks.clear();
  clock.sleep(30);  // 5100 to 5130: no beat slept through
  timers.wake();
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(alarms.steady, 5'200) << "still on its beat";

  // Twelve beats, 5200 to 6300, pass during the sleep. The next is counted from 6364, so it comes
  // at 6464 and not at 6400 on the old beat.
  clock.sleep(1'234);  // to 6364, past a dozen beats
  timers.wake();
  EXPECT_EQ(ticks, Ticks{"Timer1"}) << "once for all it missed";
  EXPECT_EQ(alarms.steady, 6'464) << "a full interval after the waking";
}

TEST_F(TimersTest, ErrorInATickEndsTheRunAndDisarms) {
  timer("Timer2").Enabled = true;
  timer("Timer1").on(model::Event::Timer, [this] {
    ticks.push_back("Timer1");
    // One more than 0x00FFFFFF, the largest three-byte colour. The assignment raises inside the
    // handler, and the guard passes the error on to the test.
    form.get<model::Label>("lbhotovo").ForeColor = 0x01000000;
  });
  timer("Timer2").on(model::Event::Timer, [this] { ticks.push_back("Timer2"); });
  EXPECT_EQ(ringNext(), Ticks{"Timer1"}) << "Timer2's tick is dropped";
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), 380);
  EXPECT_FALSE(alarms.steady);
  EXPECT_FALSE(alarms.wall);
}

// The window's own logic on the timers, with its wake plan.
class PlannedTimersTest : public TimersTest {
 protected:
  explicit PlannedTimersTest(window::QtTimers::Beats beats = window::QtTimers::Beats::AsCounted)
      : TimersTest(beats), form1(form, clock), plan(form1, form, clock) {
    // The plan is in place before the form loads, so whatever loading does to the timers is
    // already planned. Loading runs under the guard, as events do, so an error there reaches the
    // same callback.
    timers.plan([this](const model::Timer& t) { return plan.next(t); });
    guard.run([this] { form.load(); });
  }
  std::string caption(const char* name) {
    return model::toUtf8(form.get<model::Label>(name).Caption.get());
  }
  void click(const char* name) {
    guard.run([this, name] { form.get<model::CommandButton>(name).activate(); });
  }

  core::Form1 form1;
  core::WakePlan plan;
};

TEST_F(PlannedTimersTest, ClockWakesOnEachWallSecondOnly) {
  ringNext();
  EXPECT_EQ(caption("lbcas"), "10:00:00") << "the first tick, a full interval after creation";
  EXPECT_EQ(alarms.wall, 10 * 3'600'000 + 1'000);
  // The first tick came 100 ms after 10:00:00.250, at .350, which leaves 650 ms to the next whole
  // second.
  EXPECT_EQ(alarms.wallIn, 650);
  EXPECT_FALSE(alarms.steady);
  for (const char* expected : {"10:00:01", "10:00:02", "10:00:03"}) {
    ringNext();
    EXPECT_EQ(caption("lbcas"), expected);
    EXPECT_EQ(clock.wallMsOfDay() % 1000, 0) << "on the second itself";
  }
}

TEST_F(PlannedTimersTest, ClockCatchesUpWithinABeatWhenTheWallClockIsSet) {
  ringNext();
  // The wall alarm rings when the clock is set; the label shows the new time within a
  // beat, then keeps to the new seconds.
  const auto setClock = [this](std::int64_t by) {
    // Only the wall time jumps. Steady stays, so the 100 ms limit below measures time that really
    // passed.
    clock.wall += by;
    const std::int64_t setAt = clock.steady;
    timers.wake();
    // Rings until the label is right or more than a beat has gone by, so a label that never
    // catches up ends the loop and fails the check after it.
    while (clock.steady - setAt <= 100 && caption("lbcas") != clockLabel(clock)) {
      ringNext();
    }
    EXPECT_LE(clock.steady - setAt, 100);
  };
  clock.pass(300);
  setClock(3 * 3'600'000 + 200);  // 13:00:00.850
  EXPECT_EQ(caption("lbcas"), "13:00:00");
  ringNext();
  EXPECT_EQ(caption("lbcas"), "13:00:01");
  EXPECT_EQ(clock.wallMsOfDay() % 1000, 0);

  setClock(-5 * 3'600'000);  // 08:00:01.000
  EXPECT_EQ(caption("lbcas"), "08:00:01");
  ringNext();
  EXPECT_EQ(caption("lbcas"), "08:00:02");
}

TEST_F(PlannedTimersTest, CountdownAndClockShareOneWakeAndRingOnResume) {
  ringNext();
  guard.run([this] { form.get<model::VScrollBar>("vss").moveTo(5); });
  click("cbstart");
  EXPECT_EQ(alarms.steady, clock.steady + 100) << "the first tick a full interval after START";
  ringNext();
  EXPECT_EQ(caption("lbminut"), "00:00:05");
  EXPECT_FALSE(alarms.steady) << "the countdown's second is the clock's: one wall alarm";
  ringNext();
  EXPECT_EQ(caption("lbminut"), "00:00:04");
  EXPECT_EQ(caption("lbcas"), "10:00:01");

  // Suspended for two hours: both alarms' instants pass, and the wake ends the countdown.
  clock.sleep(2 * 3'600'000 + 123);
  timers.wake();
  EXPECT_EQ(caption("lbminut"), "00:00:00");
  EXPECT_EQ(caption("lbcas"), "12:00:01");
  EXPECT_TRUE(form.get<model::Label>("lbhotovo").Visible);
}

TEST_F(PlannedTimersTest, ACountdownSecondReadAMillisecondLateStillTicksInTheClocksWake) {
  ringNext();
  guard.run([this] { form.get<model::VScrollBar>("vss").moveTo(5); });
  click("cbstart");
  ringNext();
  ASSERT_EQ(caption("lbminut"), "00:00:05");
  ASSERT_FALSE(alarms.steady);
  // Each clock is read in whole milliseconds: at the wake the steady count may not yet
  // have turned the millisecond that the wall count has.
  clock.steady -= 1;
  ringNext();
  EXPECT_EQ(caption("lbcas"), "10:00:01");
  EXPECT_EQ(caption("lbminut"), "00:00:04") << "in the same wake, not a moment after it";
}

TEST_F(PlannedTimersTest, BlinkTicksInTheClocksWake) {
  ringNext();
  clock.pass(250);  // 10:00:00.750
  click("cb3");
  std::int64_t blinks = 0;
  // Replaces the form's own handler, so it calls Timer3_Timer() itself to keep the blink's real
  // effect while counting.
  form.get<model::Timer>("Timer3").on(model::Event::Timer, [&] {
    ++blinks;
    form1.Timer3_Timer();
  });
  while (form.get<model::Timer>("Timer2").Enabled) ringNext();
  const std::int64_t end = clock.steady;
  for (int wake = 0; wake < 10; ++wake) {
    ringNext();
    EXPECT_FALSE(alarms.steady) << "the blink rides on the wall alarm";
  }
  EXPECT_EQ(blinks, 10) << "one in each wake";
  // Ten wakes a second apart fit in ten seconds. Together with the blink count this shows that the
  // clock and the blink share their wakes.
  EXPECT_LE(clock.steady - end, 10'000);
}

// The timers as the system's clocks drive them: beats of whole seconds on the wall's.
class WallBeatTimersTest : public PlannedTimersTest {
 protected:
  WallBeatTimersTest() : PlannedTimersTest(window::QtTimers::Beats::OnWallSeconds) {}
};

// A blink set going between two seconds moves to the wall's seconds, by less than a
// second, and ticks there in the clock's wake; after the wall clock is set it moves to the
// new seconds within one blink, never blinking twice within half a second.
TEST_F(WallBeatTimersTest, BlinkKeepsToTheWallSecondsInTheClocksWake) {
  ringNext();
  // First to the next whole second, then 310 ms past it. From .350 that is 650 + 310 ms.
  clock.pass(1000 - clock.wall % 1000 + 310);  // 10:00:01.310
  std::vector<std::int64_t> blinks;            // the wall clock at each blink
  timer("Timer3").on(model::Event::Timer, [&] { blinks.push_back(clock.wall); });
  timer("Timer3").Enabled = true;
  const std::int64_t enabled = clock.wall;
  // The time limit ends the loop if blinks fail to come, and the size check below then reports it.
  while (blinks.size() < 10 && clock.wall < enabled + 20'000) {
    ringNext();
    EXPECT_FALSE(alarms.steady) << "the blink rides on the wall alarm";
  }
  ASSERT_EQ(blinks.size(), 10u);
  // A full interval would end at 10:00:02.310; moved back to 10:00:02.000, the first blink comes
  // after 690 ms.
  EXPECT_EQ(blinks.front() - enabled, 690) << "its beat moved 310 ms back to the nearest second";
  for (std::size_t i = 0; i < blinks.size(); ++i) {
    EXPECT_EQ(blinks[i] % 1000, 0) << "blink " << i;
    if (i > 0) {
      EXPECT_EQ(blinks[i] - blinks[i - 1], 1000);
    }
  }

  clock.wall += 400;  // set forward: the old seconds now read .400
  timers.wake();
  const std::size_t before = blinks.size();
  const std::int64_t set = clock.wall;
  while (clock.wall < set + 5'000) ringNext();
  int offTheSecond = 0;
  for (std::size_t i = before; i < blinks.size(); ++i) {
    if (blinks[i] % 1000 != 0) ++offTheSecond;
    // The element at i - 1 exists even for the first new blink, because ten were recorded before
    // the clock was set.
    EXPECT_GE(blinks[i] - blinks[i - 1], 500) << "blink " << i;
  }
  // One blink may still come on the old beat, at .400, before the beat moves to the new seconds.
  EXPECT_LE(offTheSecond, 1);
  EXPECT_EQ(blinks.back() % 1000, 0);
}

TEST(TimerFdAlarms, RingOnTheSteadyClockAndOnTheWallSecond) {
  int rings = 0;
  window::TimerFdAlarms alarms([&rings] { ++rings; });
  const window::SystemClock clock;
  // Real time from here on. qWaitFor runs the event loop that delivers the ring and returns as
  // soon as it comes; the five seconds only bound a failure.
  alarms.arm(clock.steadyMs() + 20, {}, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rings == 1; }, 5'000));
  EXPECT_FALSE(alarms.steadyArmedNs()) << "a rung alarm is spent";

  const std::int64_t wall = clock.wallMsOfDay();
  // The next whole second, strictly later than now: 12'345 gives 13'000, and 12'000 also gives
  // 13'000.
  const std::int64_t second = (wall / 1000 + 1) * 1000;
  alarms.arm({}, second, second - wall);
  ASSERT_TRUE(alarms.wallArmedNs().has_value());
  EXPECT_EQ(*alarms.wallArmedNs() % 1'000'000'000, 0) << "on the whole second";
  EXPECT_TRUE(QTest::qWaitFor([&] { return rings == 2; }, 5'000));
  timespec now{};
  // Read straight from CLOCK_REALTIME in nanoseconds, because whole milliseconds could hide a ring
  // that came slightly early. The comparison needs wallArmedNs() to keep its instant after the
  // ring.
  clock_gettime(CLOCK_REALTIME, &now);
  EXPECT_GE(static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
            *alarms.wallArmedNs())
      << "never early";
  alarms.arm({}, {}, 0);
}

// The kernel refusing timerfds: out of descriptors at the start, or a sandbox that lets
// them be made but not set.
int refuseCreate(clockid_t, int) {
  // Fails the way the system call does, with -1 and errno set, so the alarms take their ordinary
  // error path.
  errno = EMFILE;
  return -1;
}
int refuseSettime(int, int, const itimerspec*, itimerspec*) {
  errno = EPERM;
  return -1;
}

// What the timers' category logged while it lives, with the category switched on.
class TimersLog {
 public:
  TimersLog() {
    QLoggingCategory::setFilterRules(QStringLiteral("minutka.timers=true"));
    // Set before the handler is installed, since the handler writes through it from its first
    // message.
    lines_ = &lines;
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& where, const QString& text) {
          // Messages of other categories are dropped while the log lives, because they are not
          // passed on to the previous handler.
          if (qstrcmp(where.category, "minutka.timers") == 0) *lines_ << text;
        });
  }
  ~TimersLog() {
    // The handler goes before the pointer is cleared, so no message can reach a null lines_.
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
    lines_ = nullptr;
  }
  QStringList lines;

 private:
  // Qt takes a plain function pointer, which cannot carry an object, so the handler finds its list
  // through this static. Only one TimersLog may live at a time.
  static inline QStringList* lines_ = nullptr;
  QtMessageHandler previous_;
};

TEST(TimerFdAlarms, AKernelThatRefusesTimerfdsLeavesTheAlarmsOnQtTimers) {
  struct Case {
    const char* what;
    window::TimerFdCalls calls;
    const char* logged;
  };
  // Each case breaks one call and leaves the other real, so making and setting a timerfd are seen
  // to fail separately.
  const Case cases[] = {
      {"no timerfd made", {&refuseCreate, window::systemTimerFdCalls().settime}, "timerfd_create"},
      {"no timerfd set", {window::systemTimerFdCalls().create, &refuseSettime}, "timerfd_settime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made before the alarms, so it also catches what their construction logs.
    TimersLog log;
    int rings = 0;
    window::TimerFdAlarms alarms([&rings] { ++rings; }, c.calls);
    const window::SystemClock clock;
    alarms.arm(clock.steadyMs() + 20, {}, 0);
    EXPECT_TRUE(alarms.steadyOnQtTimer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rings == 1; }, 5'000)) << "the steady alarm rang";
    EXPECT_FALSE(alarms.steadyArmedNs()) << "a rung alarm is spent";

    const std::int64_t wall = clock.wallMsOfDay();
    const std::int64_t second = (wall / 1000 + 1) * 1000;
    alarms.arm({}, second, second - wall);
    EXPECT_TRUE(alarms.wallOnQtTimer());
    ASSERT_TRUE(alarms.wallArmedNs().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rings == 2; }, 5'000)) << "the wall alarm rang";
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    EXPECT_GE(static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
              *alarms.wallArmedNs())
        << "never early";

    // A minute ahead, so it cannot ring before the disarming below is checked.
    alarms.arm(clock.steadyMs() + 60'000, {}, 0);
    EXPECT_TRUE(alarms.steadyArmedNs());
    alarms.arm({}, {}, 0);
    EXPECT_FALSE(alarms.steadyArmedNs()) << "disarmed";

    // Two lines after several arms: each alarm reports its change to a Qt timer once, not at every
    // arming.
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines[0].startsWith(QString::fromLatin1(c.logged)))
        << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines.join(u' ').contains(QStringLiteral("steady")));
    EXPECT_TRUE(log.lines.join(u' ').contains(QStringLiteral("wall")));
  }
}

TEST(SystemClock, ReadsLocalTimeOfDayAndASteadyCount) {
  const window::SystemClock clock;
  const std::int64_t before = QTime::currentTime().msecsSinceStartOfDay();
  const std::int64_t wall = clock.wallMsOfDay();
  const std::int64_t after = QTime::currentTime().msecsSinceStartOfDay();
  EXPECT_GE(wall, 0);
  EXPECT_LT(wall, model::kMsPerDay);
  // Past midnight the later reading is the smaller one, and the bracket would mean nothing.
  if (before <= after) {  // not across midnight
    EXPECT_GE(wall, before);
    EXPECT_LE(wall, after);
  }
  const std::int64_t first = clock.steadyMs();
  EXPECT_GE(clock.steadyMs(), first);
  EXPECT_GT(first, 0);
  EXPECT_EQ(clock.suspendedMs(), 0) << "the machine has not slept since the clock was made";
}

}  // namespace
}  // namespace window_test
