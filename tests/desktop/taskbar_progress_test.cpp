// The countdown on the taskbar, recorded instead of sent: what the entry shows while a
// countdown runs, at its completion, after STOP and once the window is activated.

#include "desktop/taskbar/taskbar_progress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <optional>
#include <vector>

#include "tests/support/test_window.h"

namespace desktop_test {
namespace {

using desktop::TaskbarState;

class RecordingEntry final : public desktop::TaskbarEntry {
 public:
  explicit RecordingEntry(const model::Clock& clock) : clock_(clock) {}
  void show(const TaskbarState& state) override {
    shown.push_back(state);
    times.push_back(clock_.steadyMs());
  }
  std::vector<TaskbarState> shown;
  std::vector<std::int64_t> times;  // when each was shown, in virtual milliseconds

 private:
  const model::Clock& clock_;
};

// Time passes tick by tick, with the window's events handled after each, as they are
// between the ticks of the real timers.
void pass(window_test::Form1Window& window, std::int64_t ms) {
  for (std::int64_t gone = 0; gone < ms; gone += 100) {
    window.advance(std::min<std::int64_t>(100, ms - gone));
    QCoreApplication::processEvents();
  }
}

// A form whose countdown's taskbar steps are recorded, started from the bars as START does.
struct RecordedCountdown {
  void start(std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
    form.control<model::VScrollBar>("vsh").moveTo(hours);
    form.control<model::VScrollBar>("vsm").moveTo(minutes);
    form.control<model::VScrollBar>("vss").moveTo(seconds);
    form.click("cbstart");
  }

  window_test::Form1Window form;
  RecordingEntry recorded{form.runtime().clock()};
  desktop::TaskbarProgress shown{form.countdown(), form.window(), recorded, form.runtime().clock()};
};

void PrintTo(const TaskbarState& s, std::ostream* os) {
  *os << "{" << s.progress << (s.progressVisible ? ", shown" : ", hidden")
      << (s.urgent ? ", urgent}" : "}");
}

}  // namespace
}  // namespace desktop_test

namespace desktop {
using desktop_test::PrintTo;
}  // namespace desktop

namespace desktop_test {
namespace {

constexpr TaskbarState kCleared{};
constexpr TaskbarState running(double progress) {
  return {.progress = progress, .progressVisible = true};
}
constexpr TaskbarState kUrgent{.progress = 1.0, .urgent = true};

class TaskbarProgressTest : public ::testing::Test {
 protected:
  void pass(std::int64_t ms) { desktop_test::pass(window, ms); }
  void lookAway() {
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  }
  void click(std::string_view control) {
    window.click(control);
    QCoreApplication::processEvents();
  }

  window_test::Form1Window window;
  RecordingEntry entry{window.runtime().clock()};
  desktop::TaskbarProgress progress{window.countdown(), window.window(), entry,
                                    window.runtime().clock()};
  QWidget elsewhere;  // another program's window
};

TEST_F(TaskbarProgressTest, ProgressOnceASecondThenUrgentUntilTheWindowIsActivated) {
  lookAway();
  const std::int64_t start = window.runtime().clock().steadyMs();
  window.click("cb3");
  pass(3100);
  // The label turns over with the wall clock's seconds, on the ticks 800 ms in and a
  // second after each other. The first turn is too soon after the start's message and is
  // left to the second; the completion goes out at once.
  EXPECT_EQ(entry.shown, (std::vector<TaskbarState>{running(0.0), running(2.0 / 3), kUrgent}));
  std::vector<std::int64_t> after;
  for (const std::int64_t t : entry.times) after.push_back(t - start);
  EXPECT_EQ(after, (std::vector<std::int64_t>{0, 1800, 2800}));
  pass(5000);  // the blinking message changes nothing here
  EXPECT_EQ(entry.shown.size(), 3u);

  window.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
  QCoreApplication::processEvents();
  EXPECT_EQ(entry.shown.back(), kCleared);
  EXPECT_EQ(entry.shown.size(), 4u);
}

// The person at the active window sees the completion there: its entry shows the
// progress, and at completion goes plain, with no urgency that no activation would clear.
TEST_F(TaskbarProgressTest, TheActiveWindowsEntryRunsAndEndsPlain) {
  window.click("cb3");
  pass(3100);
  EXPECT_EQ(entry.shown, (std::vector<TaskbarState>{running(0.0), running(2.0 / 3), kCleared}));
  lookAway();  // the message still shows, and stays where it was seen
  pass(3000);
  window.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
  QCoreApplication::processEvents();
  EXPECT_EQ(entry.shown.size(), 3u);
}

TEST_F(TaskbarProgressTest, StopClearsAndANewStartEndsTheUrgency) {
  lookAway();
  window.click("cb3");
  pass(3100);
  ASSERT_EQ(entry.shown.back(), kUrgent);
  click("cb7");  // a new countdown from an urgent entry: a click activates the window
  EXPECT_EQ(entry.shown.back(), running(0.0));
  pass(2300);
  EXPECT_EQ(entry.shown.back(), running(2.0 / 7));
  click("cbstop");
  EXPECT_EQ(entry.shown.back(), kCleared);
  pass(10'000);
  EXPECT_EQ(entry.shown.back(), kCleared);
}

// A longer countdown moves the bar less in a second: the entry hears of it only when the
// bar has grown by a 24th.
TEST(TaskbarProgress, LongerCountdownsUpdateAsTheBarGrowsByAStep) {
  struct Case {
    const char* name;
    std::int16_t hours, minutes;
    std::int64_t passing;
    std::vector<double> progress;  // what the entry was given, in order
  };
  const Case cases[] = {
      // The label turns 0.75 s in and once a second after; each turn is a 60th.
      {"one minute: every third second", 0, 1, 10'000, {0, 3.0 / 60, 6.0 / 60, 9.0 / 60}},
      // The hours bar's top runs 23:59:59, so a step of the bar is an hour.
      {"a day: nothing for the first hour", 24, 0, 60'000, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedCountdown counting;
    auto& [form, recorded, shown] = counting;
    counting.start(c.hours, c.minutes, 0);
    pass(form, c.passing);
    std::vector<double> progress;
    for (const auto& state : recorded.shown) {
      EXPECT_TRUE(state.progressVisible);
      progress.push_back(state.progress);
    }
    ASSERT_EQ(progress.size(), c.progress.size());
    for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_DOUBLE_EQ(progress[i], c.progress[i]);
  }
}

TEST_F(TaskbarProgressTest, BarsMovedDuringACountdownAreWhatItCountsFrom) {
  lookAway();
  window.control<model::VScrollBar>("vss").moveTo(10);
  click("cbstart");
  pass(2300);
  EXPECT_EQ(entry.shown.back(), running(0.2));
  // The countdown rebuilds its duration from the bars: 20 s, with 3 gone at the label's
  // next turn.
  window.control<model::VScrollBar>("vss").moveTo(20);
  pass(1100);
  EXPECT_EQ(entry.shown.back(), running(0.15));
}

// A window nobody sees wakes for its countdown only where the entry's next step goes out:
// told right after each step, and before the step's own message is sent, that instant is
// the label's turn that sends the next one.
TEST(TaskbarProgress, KnowsTheTurnOfItsNextStep) {
  struct Case {
    const char* name;
    std::int16_t hours, minutes, seconds;
  };
  const Case cases[] = {{"ten seconds", 0, 0, 10},
                        {"one minute", 0, 1, 0},
                        {"seven minutes and thirteen seconds", 0, 7, 13},
                        {"an hour", 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedCountdown counting;
    auto& [form, recorded, shown] = counting;
    counting.start(c.hours, c.minutes, c.seconds);
    QCoreApplication::processEvents();
    const std::int64_t length = ((c.hours * 60 + c.minutes) * 60 + c.seconds) * 1000;
    std::vector<std::optional<std::int64_t>> told{shown.nextStepSteadyMs()};
    for (std::int64_t gone = 0; gone < length + 1000; gone += 100) {
      form.advance(100);
      const std::size_t before = recorded.shown.size();
      const std::optional<std::int64_t> pending = shown.nextStepSteadyMs();
      QCoreApplication::processEvents();
      if (recorded.shown.size() == before) continue;
      EXPECT_EQ(pending, shown.nextStepSteadyMs()) << "before and after its message";
      told.push_back(pending);
    }
    ASSERT_GE(recorded.shown.size(), 3u);
    EXPECT_FALSE(told.back()) << "none after the completion";
    // Each step but the completion came on the first tick at or after the turn told.
    for (std::size_t i = 1; i + 1 < recorded.shown.size(); ++i) {
      ASSERT_TRUE(told[i - 1]) << "step " << i;
      EXPECT_GE(recorded.times[i], *told[i - 1]) << "step " << i;
      EXPECT_LT(recorded.times[i], *told[i - 1] + 100) << "step " << i;
    }
    EXPECT_FALSE(told[recorded.shown.size() - 2]) << "the completion comes before another step";
  }
}

}  // namespace
}  // namespace desktop_test
