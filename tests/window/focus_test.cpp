// Keyboard focus and what a screen reader is told.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <vector>

#include "tests/support/test_window.h"

namespace window_test {
namespace {

TEST(Focus, FirstFocusAndTabFollowTabIndex) {
  Form1Window window;
  EXPECT_EQ(window.focusedName(), "cb3");
  // Labels take no focus, hidden STOP is passed over, and the order wraps around.
  const std::vector<std::string> expected = {"cb7", "cb10", "vsh", "vsm", "vss", "cbstart", "cb3"};
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    window.key(Qt::Key_Tab);
    visited.push_back(window.focusedName());
  }
  EXPECT_EQ(visited, expected);

  // While a countdown runs STOP takes START's turn.
  window.click("cb3");
  window.widget("vss")->setFocus(Qt::TabFocusReason);
  window.key(Qt::Key_Tab);
  EXPECT_EQ(window.focusedName(), "cbstop");
}

// Where the focus goes when START and STOP take turns under it. Each case sets the bars,
// puts the focus on a control, then presses keys on the window or lets time pass.
TEST(Focus, FollowsTheSwapOfStartAndStop) {
  struct Step {
    Qt::Key key;  // pressed when passingMs is 0
    int passingMs;
  };
  const Step space{Qt::Key_Space, 0};
  struct Case {
    const char* name;
    std::int16_t minutes, seconds;
    const char* focusFirst;
    std::vector<Step> steps;
    const char* focusAfter;
    bool running;                             // Timer2, at the end
    std::int16_t minutesAfter, secondsAfter;  // STOP resets the bars
  };
  const Case cases[] = {
      {"Space on START starts and moves to STOP", 2, 0, "cbstart", {space}, "cbstop", true, 2, 0},
      {"Space, Space on START starts and stops",
       2,
       0,
       "cbstart",
       {space, space},
       "cbstart",
       false,
       0,
       0},
      {"Space on an egg starts and keeps the focus", 2, 0, "cb7", {space}, "cb7", true, 2, 7},
      {"Space, Space on an egg starts it twice", 0, 0, "cb10", {space, space}, "cb10", true, 0, 10},
      {"completion moves the focus from STOP to START",
       0,
       3,
       "cbstart",
       {space, {Qt::Key_Space, 3'100}},
       "cbstart",
       false,
       0,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1Window window;
    window.control<model::VScrollBar>("vsm").Value = c.minutes;
    window.control<model::VScrollBar>("vss").Value = c.seconds;
    window.widget(c.focusFirst)->setFocus(Qt::TabFocusReason);
    for (const Step& step : c.steps) {
      if (step.passingMs > 0) {
        window.advance(step.passingMs);
      } else {
        window.key(step.key);
      }
    }
    EXPECT_EQ(window.focusedName(), c.focusAfter);
    EXPECT_EQ(window.control<model::Timer>("Timer2").Enabled.get(), c.running);
    EXPECT_EQ(window.control<model::VScrollBar>("vsm").Value.get(), c.minutesAfter);
    EXPECT_EQ(window.control<model::VScrollBar>("vss").Value.get(), c.secondsAfter);
  }
}

// The window remembers its focus while another window is active, and hands it over the
// same way, so that the right button has it on the way back.
TEST(Focus, HandedOverWhileTheWindowIsInactive) {
  Form1Window window;
  window.control<model::VScrollBar>("vss").Value = 2;
  window.widget("cbstart")->setFocus(Qt::TabFocusReason);
  window.key(Qt::Key_Space);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window.advance(2'100);
  EXPECT_FALSE(window.widget("cbstart")->isHidden());
  EXPECT_EQ(window.window().focusWidget(), window.widget("cbstart"));
}

QString accessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

TEST(Accessibility, EveryControlHasAName) {
  Form1Window window;
  struct Case {
    const char* control;
    const char* name;
  };
  const Case cases[] = {
      // Egg buttons by the caption above them, scroll bars by the caption beside them.
      {"cb3", "naměkko"},
      {"cb7", "na hniličku"},
      {"cb10", "natvrdo"},
      {"vsh", "Hodin:"},
      {"vsm", "Minut:"},
      {"vss", "Sekund:"},
      {"cbstart", "START"},
      {"cbstop", "STOP"},
      {"lb7", "na hniličku"},
      {"sekund", "Sekund:"},
      {"lbhotovo", "Vajíčka jsou hotová!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(accessibleName(window.widget(c.control)), QString::fromUtf8(c.name)) << c.control;
  }
  // A label's name follows its caption.
  window.click("cbstart");
  EXPECT_EQ(accessibleName(window.widget("lbhotovo")), QStringLiteral("Jídlo máme hotové!"));
}

}  // namespace
}  // namespace window_test
