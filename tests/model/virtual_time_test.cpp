/*
 * Checks when timers fire and what the clocks read as virtual time is moved by wait() and
 * suspend(). The fixture's handlers append the timer's name and the current virtual time to one
 * shared list, so a single comparison covers both order and instant. Time moves only when a test
 * asks for it, so the expected instants are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/headless/headless_runtime.h"
#include "model/time_units.h"
#include "test_form.h"

namespace model_test {
namespace {

using model::Event;
using model::HeadlessRuntime;
using model::kMsPerDay;
using model::Timer;

class VirtualTimeTest : public ::testing::Test {
 protected:
  // The members below are all initialised before this body runs, so the timers can be used here.
  VirtualTimeTest() {
    fast.on(Event::Timer, [this] { fired.push_back("fast@" + std::to_string(runtime.now())); });
    slow.on(Event::Timer, [this] { fired.push_back("slow@" + std::to_string(runtime.now())); });
  }
  HeadlessRuntime runtime{kForm, {}, 0};
  Timer& fast = runtime.form().get<Timer>("fast");
  Timer& slow = runtime.form().get<Timer>("slow");
  std::vector<std::string> fired;
};

TEST_F(VirtualTimeTest, FirstTickComesOneIntervalAfterEnabling) {
  // Starting at 40 tells an interval counted from enabling, due at 140, from one counted from
  // zero, due at 100.
  runtime.wait(40);
  fast.Enabled = true;
  runtime.wait(99);
  EXPECT_TRUE(fired.empty());
  runtime.wait(1);
  EXPECT_EQ(fired, std::vector<std::string>{"fast@140"});
  runtime.wait(200);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@140", "fast@240", "fast@340"}));
}

TEST_F(VirtualTimeTest, TimersDueTogetherFireInTheFormsOrder) {
  // "slow" is enabled first on purpose: at 500 "fast" still fires first, as it does in kControls
  // order.
  slow.Enabled = true;
  fast.Enabled = true;
  runtime.wait(500);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300",
                                             "fast@400", "fast@500", "slow@500"}));
}

TEST_F(VirtualTimeTest, TimerEnabledInsideAHandlerCountsFromThatInstant) {
  // This handler replaces the fixture's, which is why "fast@100" is logged once. "slow" then
  // counts from 100 and first fires at 350.
  fast.on(Event::Timer, [this] {
    fired.push_back("fast@" + std::to_string(runtime.now()));
    slow.Enabled = true;
    fast.Enabled = false;
  });
  fast.Enabled = true;
  runtime.wait(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@100", "slow@350", "slow@600", "slow@850"}));
}

TEST_F(VirtualTimeTest, EnablingAnEnabledTimerKeepsItsPhase) {
  fast.Enabled = true;
  runtime.wait(150);
  // At 150 the timer is halfway to its next tick. A restart would move that tick to 250, but it
  // still comes at 200.
  fast.Enabled = true;
  runtime.wait(50);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@100", "fast@200"}));
}

TEST_F(VirtualTimeTest, SleepFiresEachDueTimerOnceOnWakingThenRunsOnFromThere) {
  fast.Enabled = true;
  slow.Enabled = true;
  runtime.wait(50);
  // Sleep lasts from 50 to 1050. "fast" missed many ticks and "slow" several, yet each fires once
  // on waking, and the next intervals count from 1050.
  runtime.suspend(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@1050", "slow@1050"}));
  runtime.wait(250);
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@1050", "slow@1050", "fast@1150", "fast@1250",
                                             "slow@1300"}));
}

TEST_F(VirtualTimeTest, ShortSleepLeavesTimersThatDidNotFallDueInPhase) {
  slow.Enabled = true;
  // The sleep ends at 100, before "slow" is due, so its tick stays at 250 and is not put off by
  // the time slept.
  runtime.suspend(100);
  EXPECT_TRUE(fired.empty());
  runtime.wait(150);
  EXPECT_EQ(fired, std::vector<std::string>{"slow@250"});
}

TEST_F(VirtualTimeTest, TimeNeverRunsBackwards) {
  EXPECT_THROW(runtime.wait(-1), std::invalid_argument);
  EXPECT_THROW(runtime.suspend(-1), std::invalid_argument);
}

TEST(VirtualClockTest, WallClockFollowsVirtualTimeWrapsAtMidnightAndCanBeSet) {
  // Starts 1500 ms before midnight, so the second wait crosses it: the wall clock wraps to 500
  // while steady time goes on to 2000.
  HeadlessRuntime runtime(kForm, {}, kMsPerDay - 1500);
  runtime.wait(1000);
  EXPECT_EQ(runtime.clock().wallMsOfDay(), kMsPerDay - 500);
  runtime.wait(1000);
  EXPECT_EQ(runtime.clock().wallMsOfDay(), 500);
  EXPECT_EQ(runtime.clock().steadyMs(), 2000);

  runtime.setWallClock(3'600'000);
  EXPECT_EQ(runtime.clock().wallMsOfDay(), 3'600'000);
  EXPECT_EQ(runtime.clock().steadyMs(), 2000) << "setting the wall clock moves no time";
  runtime.suspend(10);
  EXPECT_EQ(runtime.clock().wallMsOfDay(), 3'600'010);
  EXPECT_EQ(runtime.clock().steadyMs(), 2010);
}

}  // namespace
}  // namespace model_test
