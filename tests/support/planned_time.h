#pragma once

#include <cstdint>
#include <optional>

#include "model/clock.h"
#include "window/timers/qt_timers.h"
#include "window/timers/time_source.h"
#include "window/timers/wake_alarms.h"

namespace window_test {

// Virtual time under the production timers: the window's QtTimers asleep between the
// wakes their plan names, on clocks that move only when a test lets time pass. Where
// VirtualTime ticks every beat, this one ticks as the real window does.
class PlannedTime final : public window::TimeSource {
 public:
  PlannedTime(model::Form& form, window::EventGuard& guard, std::int64_t wallMsOfDayAtStart);
  const model::Clock& clock() const override { return clock_; }
  void plan(core::TickSchedule::Planner planner) override { timers_.plan(std::move(planner)); }
  void replan() override { timers_.replan(); }

  // Lets `ms` (>= 0) pass, waking at each alarm armed meanwhile. Returns the wakes.
  int advance(std::int64_t ms);
  // The steady instant of the next wake; none while nothing is armed.
  std::optional<std::int64_t> nextWake() const;

 private:
  class SetClock final : public model::Clock {
   public:
    std::int64_t wallMsOfDay() const override;
    std::int64_t steadyMs() const override { return steady; }
    std::int64_t suspendedMs() const override { return 0; }
    std::int64_t steady = 0;
    std::int64_t wall = 0;
  };
  class Alarms final : public window::WakeAlarms {
   public:
    void arm(std::optional<std::int64_t> steadyMs, std::optional<std::int64_t> wallMsOfDay,
             std::int64_t wallInMs) override;
    std::optional<std::int64_t> steady;
    std::optional<std::int64_t> wallAsSteady;
    const SetClock* clock = nullptr;
  };

  SetClock clock_;
  Alarms alarms_;
  window::QtTimers timers_;
};

}  // namespace window_test
