// A start asked for from the command line, on the real window: what it shows is what the
// bars moved and START clicked show, second by second to the message.

#include "core/start_request.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <string>
#include <vector>

#include "tests/support/test_window.h"

namespace window_test {
namespace {

// What a person reads off the window: the bars' boxes and numbers, the countdown, which
// of START and STOP shows, the message and the chick.
std::vector<std::string> onScreen(Form1Window& window) {
  std::vector<std::string> seen;
  for (const char* bar : {"vsh", "vsm", "vss"})
    seen.push_back(std::to_string(window.widget<QScrollBar>(bar)->value()));
  for (const char* label : {"lbh", "lbm", "lbs", "lbminut", "lbhotovo"})
    seen.push_back(window.widget<QLabel>(label)->text().toStdString());
  for (const char* name : {"cbstart", "cbstop", "lbhotovo", "pbkure"})
    seen.push_back(window.widget(name)->isVisible() ? name : "-");
  return seen;
}

TEST(StartRequest, ShowsWhatTheBarsAndStartShowAfterClicks) {
  Form1Window asked;
  asked.runtime().enter([](model::Form& form) {
    core::pressAsAsked(form, core::BarValues{0, 1, 5});
  });

  Form1Window clicked;
  clicked.control<model::VScrollBar>("vsm").moveTo(1);
  clicked.control<model::VScrollBar>("vss").moveTo(5);
  clicked.click("cbstart");

  EXPECT_EQ(onScreen(asked), onScreen(clicked));
  EXPECT_TRUE(asked.widget("cbstop")->isVisible());
  for (int second = 0; second <= 65; ++second) {
    asked.advance(1000);
    clicked.advance(1000);
    ASSERT_EQ(onScreen(asked), onScreen(clicked)) << second;
  }
  EXPECT_EQ(asked.widget<QLabel>("lbminut")->text(), QStringLiteral("00:00:00"));
  EXPECT_TRUE(asked.widget("lbhotovo")->isVisible());
  EXPECT_TRUE(asked.errors().empty());
}

TEST(StartRequest, AnEggShowsWhatItsButtonClickedShows) {
  Form1Window asked;
  asked.runtime().enter([](model::Form& form) { core::pressAsAsked(form, core::Egg::Natvrdo); });
  Form1Window clicked;
  clicked.click("cb10");
  for (int second = 0; second <= 11; ++second) {
    ASSERT_EQ(onScreen(asked), onScreen(clicked)) << second;
    asked.advance(1000);
    clicked.advance(1000);
  }
  EXPECT_TRUE(asked.widget("pbkure")->isVisible());
}

}  // namespace
}  // namespace window_test
