// Suspend inhibition while a countdown runs, recorded instead of sent to the portal.

#include "desktop/power/countdown_inhibit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_window.h"

namespace desktop_test {
namespace {

class RecordingInhibitor final : public desktop::SuspendInhibitor {
 public:
  void inhibit() override { calls += "inhibit "; }
  void release() override { calls += "release "; }
  std::string calls;
};

class CountdownInhibitTest : public ::testing::Test {
 protected:
  window_test::Form1Window window;
  RecordingInhibitor inhibitor;
  desktop::CountdownInhibit inhibit{window.countdown(), inhibitor};
};

TEST_F(CountdownInhibitTest, HeldFromEachStartToItsCompletionOrStop) {
  window.advance(5000);
  EXPECT_EQ(inhibitor.calls, "") << "nothing while idle";
  window.click("cb3");
  window.advance(2000);
  EXPECT_EQ(inhibitor.calls, "inhibit ");
  window.click("cb7");  // a new egg while counting keeps the one inhibition
  window.advance(7100);
  EXPECT_EQ(inhibitor.calls, "inhibit release ");
  window.advance(10'000);  // the message blinks on, the machine may sleep
  window.click("cbstart");
  window.advance(1000);
  window.click("cbstop");
  EXPECT_EQ(inhibitor.calls, "inhibit release inhibit release ");
}

TEST_F(CountdownInhibitTest, NothingSetCompletesAndReleasesAtTheFirstTick) {
  window.click("cbstart");
  window.advance(100);
  EXPECT_EQ(inhibitor.calls, "inhibit release ");
}

}  // namespace
}  // namespace desktop_test
