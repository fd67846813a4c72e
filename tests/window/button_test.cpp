// Command buttons under real input, and the main path end to end: an egg button clicked
// with the mouse runs a countdown to its message.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <map>

#include "core/form1_description.h"
#include "tests/support/test_window.h"

namespace window_test {
namespace {

// The window without the timer's handlers: each button's Click only counts.
class ButtonTest : public testing::Test {
 protected:
  ButtonTest() : window(core::form1Description()) {
    for (const char* name : {"cb3", "cb7", "cb10", "cbstart", "cbstop"}) {
      window.form().get<model::CommandButton>(name).on(model::Event::Click,
                                                       [this, name] { ++clicks[name]; });
    }
    window.show();
  }

  TestWindow window;
  std::map<std::string, int> clicks;
};

TEST_F(ButtonTest, MouseClickActivatesAVisibleButtonOnly) {
  // STOP is hidden at first: a click where it would be reaches nothing.
  window.click("cbstop");
  EXPECT_EQ(clicks["cbstop"], 0);

  window.form().get<model::CommandButton>("cbstop").Visible = true;
  window.click("cbstop");
  EXPECT_EQ(clicks["cbstop"], 1);

  window.form().get<model::CommandButton>("cbstart").Visible = false;
  window.click("cbstart");
  EXPECT_EQ(clicks["cbstart"], 0);
  // Even a click sent to the hidden widget itself raises nothing.
  window.widget<QPushButton>("cbstart")->click();
  EXPECT_EQ(clicks["cbstart"], 0);
}

TEST_F(ButtonTest, SpaceActivatesTheFocusedButton) {
  for (const char* name : {"cb10", "cbstart"}) {
    window.widget(name)->setFocus(Qt::TabFocusReason);
    window.key(Qt::Key_Space);
    EXPECT_EQ(clicks[name], 1) << name;
  }
  EXPECT_EQ(clicks["cb3"], 0);
}

TEST(EggCountdown, MouseClickOnAnEggRunsToTheMessage) {
  Form1Window window;
  auto text = [&](const char* label) { return window.widget<QLabel>(label)->text(); };
  auto shown = [&](const char* name) { return !window.widget(name)->isHidden(); };

  window.click("cb7");
  EXPECT_EQ(text("lbs"), QStringLiteral("7"));
  EXPECT_TRUE(shown("cbstop"));
  EXPECT_FALSE(shown("cbstart"));
  EXPECT_EQ(text("lbminut"), QString()) << "nothing until the first tick";

  window.advance(100);
  EXPECT_EQ(text("lbminut"), QStringLiteral("00:00:07"));
  // The AutoSize label has grown to its text.
  const QFontMetrics metrics(window.widget("lbminut")->font());
  EXPECT_GE(window.widget("lbminut")->width(), metrics.horizontalAdvance(text("lbminut")));

  window.advance(6'000);
  EXPECT_EQ(text("lbminut"), QStringLiteral("00:00:01"));
  EXPECT_FALSE(shown("lbhotovo"));

  window.advance(1'000);
  EXPECT_EQ(text("lbminut"), QStringLiteral("00:00:00"));
  EXPECT_TRUE(shown("lbhotovo"));
  EXPECT_EQ(text("lbhotovo"), QStringLiteral("Vajíčka jsou hotová!"));
  EXPECT_TRUE(shown("pbkure"));
  EXPECT_TRUE(shown("cbstart"));
  EXPECT_FALSE(shown("cbstop"));
  EXPECT_TRUE(window.errors().empty());
}

}  // namespace
}  // namespace window_test
