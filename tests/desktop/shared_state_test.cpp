// What one taskbar entry shows for several timers, and which states of others it believes.

#include "desktop/taskbar/shared_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace desktop_test {
namespace {

using desktop::TaskbarState;
using desktop::TimerState;

constexpr std::int64_t kNow = 1'000'000;
constexpr TaskbarState kIdle{};
// An unattended completion: the progress is full but hidden, so only the urgency shows.
constexpr TaskbarState kUrgent{.progress = 1.0, .urgent = true};
constexpr TaskbarState running(double progress, bool urgent = false) {
  return {.progress = progress, .progressVisible = true, .urgent = urgent};
}
// `endsIn` is counted from kNow, so a negative one gives an end already past.
constexpr TimerState counting(double progress, std::int64_t endsIn) {
  return {.shown = running(progress), .endsAtSteadyMs = kNow + endsIn};
}
constexpr TimerState idle{.shown = kIdle};
constexpr TimerState unattended{.shown = kUrgent, .endsAtSteadyMs = kNow - 5000};

TEST(SharedState, OneEntryForAllTimers) {
  struct Case {
    const char* name;
    std::vector<TimerState> timers;
    TaskbarState shown;
  };
  // The progress is that of the visible timer with the earliest end, the first of two that tie,
  // and the urgency is carried over from the others. So 0.45 ending in 20 s wins over 0.7 ending
  // in 90 s. A hidden progress takes no part, or the earliest possible end in one row would win.
  const Case cases[] = {
      {"no timer", {}, kIdle},
      {"one idle timer", {idle}, kIdle},
      {"one counting", {counting(0.25, 9000)}, running(0.25)},
      {"one unattended", {unattended}, kUrgent},
      {"the one that ends first, not the one furthest on",
       {counting(0.7, 90'000), counting(0.45, 20'000)},
       running(0.45)},
      {"the same, in the other order",
       {counting(0.45, 20'000), counting(0.7, 90'000)},
       running(0.45)},
      {"two ending together: the first",
       {counting(0.2, 20'000), counting(0.6, 20'000)},
       running(0.2)},
      {"an idle one changes nothing", {idle, counting(0.5, 10'000), idle}, running(0.5)},
      {"an unattended one makes the counting one urgent",
       {unattended, counting(0.3, 40'000)},
       running(0.3, /*urgent=*/true)},
      {"a hidden progress's end is of no account",
       {{.shown = kUrgent, .endsAtSteadyMs = std::numeric_limits<std::int64_t>::min()},
        counting(0.3, 40'000)},
       running(0.3, /*urgent=*/true)},
      {"two unattended", {unattended, idle, unattended}, kUrgent},
      {"a countdown just run out still counts, its completion on the way",
       {counting(0.95, -500), counting(0.1, 50'000)},
       running(0.95)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(desktop::sharedState(c.timers, kNow), c.shown);
  }
}

// What a broken or hostile program could say: none of it reaches the entry, and the real
// timer beside it shows as if alone.
TEST(SharedState, OnlyWellFormedStatesShow) {
  // NaN compares unequal to itself, so a state that carried it would never equal its own copy.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kHour = 3'600'000;
  struct Case {
    const char* name;
    TimerState timer;
    bool wellFormed;
  };
  // Among the ends, 24 hours less a second is taken and 26 hours refused. The urgent row's end is
  // 5 s past and still taken, as its progress is hidden; a visible countdown that far past stops
  // showing in the next test. Being hidden does not excuse the number itself: NaN and infinity are
  // refused there too.
  const Case cases[] = {
      {"counting", counting(0.5, 60'000), true},
      {"at its start", counting(0.0, 60'000), true},
      {"the longest countdown", counting(0.0, 24 * kHour - 1000), true},
      {"idle", idle, true},
      {"urgent, its end long gone", unattended, true},
      {"a progress that is no number", counting(kNaN, 60'000), false},
      {"no number, hidden", {.shown = {.progress = kNaN}}, false},
      {"below 0", counting(-5, 60'000), false},
      {"above 1", counting(1e308, 60'000), false},
      {"infinite", counting(kInfinity, 60'000), false},
      {"an urgent one of infinite progress",
       {.shown = {.progress = -kInfinity, .urgent = true}},
       false},
      {"an end long past", counting(0.9, -60'000), false},
      {"the earliest end there is", {.shown = running(0.9), .endsAtSteadyMs = kMin}, false},
      {"an end beyond any countdown", counting(0.1, 26 * kHour), false},
      {"the latest end there is", {.shown = running(0.1), .endsAtSteadyMs = kMax}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(desktop::wellFormed(c.timer, kNow), c.wellFormed);
    const TimerState real = counting(0.25, 30'000);
    // The real timer alone is the yardstick: a malformed state put before it must leave the result
    // as it was, and by itself must give the idle entry.
    const TaskbarState alone = desktop::sharedState({real}, kNow);
    const TaskbarState beside = desktop::sharedState({c.timer, real}, kNow);
    if (!c.wellFormed) {
      EXPECT_EQ(beside, alone);
      EXPECT_EQ(desktop::sharedState({c.timer}, kNow), kIdle);
    }
    // No state, however odd, makes the entry's state unequal to itself, which would send
    // it again and again.
    EXPECT_EQ(beside, desktop::sharedState({c.timer, real}, kNow));
  }
}

// A peer silent since it said it counts is believed only until its end has long passed.
TEST(SharedState, ACountdownThatNeverEndsStopsShowing) {
  const std::vector<TimerState> timers{counting(0.5, 10'000), counting(0.1, 50'000)};
  EXPECT_EQ(desktop::sharedState(timers, kNow), running(0.5));
  EXPECT_EQ(desktop::shownProgress(timers, kNow), 0u);
  // 15 s on, the first end is 5 s past and its timer is passed over, so the index returned moves
  // from 0 to 1. At 60 s both are past, the second by 10 s, and there is no index. An end half a
  // second past was still believed in the first table, so the limit lies between that and 5 s.
  EXPECT_EQ(desktop::sharedState(timers, kNow + 15'000), running(0.1));
  EXPECT_EQ(desktop::shownProgress(timers, kNow + 15'000), 1u);
  EXPECT_EQ(desktop::shownProgress(timers, kNow + 60'000), std::nullopt);
}

}  // namespace
}  // namespace desktop_test
