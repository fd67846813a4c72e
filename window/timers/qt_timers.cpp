#include "window/timers/qt_timers.h"

namespace window {

QtTimers::QtTimers(model::Form& form, EventGuard& guard, const model::Clock& clock,
                   WakeAlarms& alarms, Beats beats)
    : form_(form), guard_(guard), clock_(clock), alarms_(alarms), schedule_(form, clock) {
  if (beats == Beats::OnWallSeconds) schedule_.beatOnWallSeconds();
  form_.addObserver(*this);  // after the schedule's own, so it has the new beat
  guard_.onEventSettled([this] { rearm(); });
  rearm();
}

QtTimers::~QtTimers() {
  guard_.onEventSettled({});
  form_.removeObserver(*this);
}

void QtTimers::plan(core::TickSchedule::Planner planner) {
  schedule_.plan(std::move(planner));
  rearm();
}

void QtTimers::propertyChanged(model::Control& control, model::PropertyId id) {
  if (dynamic_cast<model::Timer*>(&control) == nullptr) return;
  // Inside an event the plan waits until the event has settled: its handlers may change
  // more before then.
  if (guard_.inEvent()) return;
  if (id == model::PropertyId::Enabled || id == model::PropertyId::Interval) rearm();
}

void QtTimers::wake() {
  waking_ = true;
  schedule_.tickDue([this](model::Timer& timer) { guard_.run([&timer] { timer.tick(); }); });
  waking_ = false;
  rearm();
}

void QtTimers::replan() {
  if (waking_ || guard_.inEvent()) return;  // its end asks the plan again
  wake();
}

void QtTimers::rearm() {
  if (waking_) return;  // once the wake's ticks are done
  if (guard_.failed()) {
    alarms_.arm({}, {}, 0);  // after a run-time error time stands still
    return;
  }
  core::TickSchedule::Wake next = schedule_.nextWake();
  if (next.steadyMs && next.wallMsOfDay) {
    const std::int64_t wallAsSteady = clock_.steadyMs() + next.wallInMs;
    const std::int64_t apart = *next.steadyMs - wallAsSteady;
    if (apart >= -kShareWakeMs && apart <= kShareWakeMs) {
      // The wall alarm also hears the clock being set, so it is the one kept. Each clock
      // is read in whole milliseconds, so the steady instant may lie up to one more after
      // the wall one than `apart` says: woken before it, the countdown would tick in a
      // wake and a frame of its own, a moment after the clock's.
      if (apart >= 0) {
        *next.wallMsOfDay += apart + kReadingMs;
        next.wallInMs += apart + kReadingMs;
      }
      next.steadyMs.reset();
    }
  }
  alarms_.arm(next.steadyMs, next.wallMsOfDay, next.wallInMs);
}

}  // namespace window
