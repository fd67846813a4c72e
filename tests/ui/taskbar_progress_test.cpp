// The countdown on the taskbar, recorded instead of sent: what the entry shows while a
// countdown runs, at its completion, after STOP and once the window is activated.

#include "desktop/taskbar/taskbar_progress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <vector>

#include "tests/ui/test_window.h"

namespace {

using ui::TaskbarState;

class RecordingEntry final : public ui::TaskbarEntry {
 public:
  void show(const TaskbarState& state) override { shown.push_back(state); }
  std::vector<TaskbarState> shown;
};

void PrintTo(const TaskbarState& s, std::ostream* os) {
  *os << "{" << s.progress << (s.progressVisible ? ", shown" : ", hidden")
      << (s.urgent ? ", urgent}" : "}");
}

}  // namespace

namespace ui {
using ::PrintTo;
}  // namespace ui

namespace {

constexpr TaskbarState kCleared{};
constexpr TaskbarState running(double progress) {
  return {.progress = progress, .progressVisible = true};
}
constexpr TaskbarState kUrgent{.progress = 1.0, .urgent = true};

class TaskbarProgressTest : public ::testing::Test {
 protected:
  // Time passes tick by tick, with the window's events handled after each, as they are
  // between the ticks of the real timers.
  void pass(std::int64_t ms) {
    for (std::int64_t gone = 0; gone < ms; gone += 100) {
      window.advance(std::min<std::int64_t>(100, ms - gone));
      QCoreApplication::processEvents();
    }
  }
  void lookAway() {
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  }
  void click(std::string_view control) {
    window.click(control);
    QCoreApplication::processEvents();
  }

  uitest::Form1Window window;
  RecordingEntry entry;
  ui::TaskbarProgress progress{window.form(), window.window(), entry};
  QWidget elsewhere;  // another program's window
};

TEST_F(TaskbarProgressTest, ProgressOnceASecondThenUrgentUntilTheWindowIsActivated) {
  lookAway();
  window.click("cb3");
  pass(3100);
  // The label turns over with the wall clock's seconds, the first time 750 ms in.
  EXPECT_EQ(entry.shown,
            (std::vector<TaskbarState>{running(0.0), running(1.0 / 3), running(2.0 / 3), kUrgent}));
  pass(5000);  // the blinking message changes nothing here
  EXPECT_EQ(entry.shown.size(), 4u);

  window.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
  QCoreApplication::processEvents();
  EXPECT_EQ(entry.shown.back(), kCleared);
  EXPECT_EQ(entry.shown.size(), 5u);
}

// The person may be looking at the window or not; the entry tells the same either way,
// and its urgency waits for the window to be activated again.
TEST_F(TaskbarProgressTest, TheActiveWindowsEntryRunsAndTurnsUrgentToo) {
  window.click("cb3");
  pass(3100);
  EXPECT_EQ(entry.shown,
            (std::vector<TaskbarState>{running(0.0), running(1.0 / 3), running(2.0 / 3), kUrgent}));
  lookAway();
  window.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
  QCoreApplication::processEvents();
  EXPECT_EQ(entry.shown.back(), kCleared);
}

TEST_F(TaskbarProgressTest, StopClearsAndANewStartEndsTheUrgency) {
  lookAway();
  window.click("cb3");
  pass(3100);
  ASSERT_EQ(entry.shown.back(), kUrgent);
  click("cb7");  // a new countdown from an urgent entry: a click activates the window
  EXPECT_EQ(entry.shown.back(), running(0.0));
  pass(2000);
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
    uitest::Form1Window form;
    RecordingEntry recorded;
    ui::TaskbarProgress shown{form.form(), form.window(), recorded};
    form.control<model::VScrollBar>("vsh").moveTo(c.hours);
    form.control<model::VScrollBar>("vsm").moveTo(c.minutes);
    form.click("cbstart");
    for (std::int64_t gone = 0; gone < c.passing; gone += 100) {
      form.advance(100);
      QCoreApplication::processEvents();
    }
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
  pass(2000);
  EXPECT_EQ(entry.shown.back(), running(0.2));
  // The countdown rebuilds its duration from the bars: 20 s with 2 gone now.
  window.control<model::VScrollBar>("vss").moveTo(20);
  pass(200);
  EXPECT_EQ(entry.shown.back(), running(0.1));
}

}  // namespace
