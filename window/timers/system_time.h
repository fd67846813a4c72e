#pragma once

#include "window/timers/qt_timers.h"
#include "window/timers/system_clock.h"
#include "window/timers/time_source.h"
#include "window/timers/timerfd_alarms.h"

namespace window {

// Real time: the system's clocks, and the timers asleep on timerfd alarms between wakes.
class SystemTime final : public TimeSource {
 public:
  SystemTime(model::Form& form, EventGuard& guard)
      : alarms_([this] { timers_.wake(); }),
        timers_(form, guard, clock_, alarms_, QtTimers::Beats::OnWallSeconds) {}
  const model::Clock& clock() const override { return clock_; }
  void plan(core::TickSchedule::Planner planner) override { timers_.plan(std::move(planner)); }
  void replan() override { timers_.replan(); }

 private:
  SystemClock clock_;
  TimerFdAlarms alarms_;
  QtTimers timers_;
};

// The production TimeSourceFactory.
std::unique_ptr<TimeSource> systemTime(model::Form& form, EventGuard& guard);

}  // namespace window
