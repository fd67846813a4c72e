// What one taskbar entry shows for several timers, and which of them sends it.

#include "desktop/taskbar/shared_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop_test {
namespace {

using desktop::TaskbarState;
using desktop::TimerState;

constexpr TaskbarState kIdle{};
constexpr TaskbarState kUrgent{.progress = 1.0, .urgent = true};
constexpr TaskbarState running(double progress, bool urgent = false) {
  return {.progress = progress, .progressVisible = true, .urgent = urgent};
}
constexpr TimerState counting(double progress, std::int64_t endsAt) {
  return {.shown = running(progress), .endsAtSteadyMs = endsAt};
}
constexpr TimerState idle{.shown = kIdle};
constexpr TimerState unattended{.shown = kUrgent, .endsAtSteadyMs = 5000};

TEST(SharedState, OneEntryForAllTimers) {
  struct Case {
    const char* name;
    std::vector<TimerState> timers;
    TaskbarState shown;
  };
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
       {{.shown = kUrgent, .endsAtSteadyMs = 1}, counting(0.3, 40'000)},
       running(0.3, /*urgent=*/true)},
      {"two unattended", {unattended, idle, unattended}, kUrgent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(desktop::sharedState(c.timers), c.shown);
  }
}

TEST(SharedState, TheTimerLongestOnTheBusSends) {
  struct Case {
    const char* self;
    std::vector<QString> others;
    bool sends;
  };
  const Case cases[] = {
      {":1.7", {}, true},
      {":1.7", {QStringLiteral(":1.9")}, true},
      {":1.9", {QStringLiteral(":1.7")}, false},
      // The serial counts up: ":1.10" joined after ":1.9".
      {":1.9", {QStringLiteral(":1.10"), QStringLiteral(":1.12")}, true},
      {":1.10", {QStringLiteral(":1.9")}, false},
      {":1.10", {QStringLiteral(":1.11"), QStringLiteral(":1.100")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.self);
    EXPECT_EQ(desktop::sendsForAll(QString::fromLatin1(c.self), c.others), c.sends);
  }
}

}  // namespace
}  // namespace desktop_test
