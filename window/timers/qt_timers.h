#pragma once

#include <cstdint>

#include "core/tick_schedule.h"
#include "model/clock.h"
#include "model/form.h"
#include "window/errors/event_guard.h"
#include "window/timers/wake_alarms.h"

namespace window {

// The form's Timer controls on the GUI thread, asleep between the instants at which a
// tick could change something. The schedule (core::TickSchedule) says when; after every
// wake and every event the timers ask it again and set the alarms to the earliest instant.
// Without a plan every timer ticks on its beat. Ticks of one wake run in the form's order,
// each under the guard.
class QtTimers final : public model::FormObserver {
 public:
  // On the system's clocks the blink keeps the wall clock's seconds, so that it wakes with
  // the clock (core::TickSchedule::beatOnWallSeconds()).
  enum class Beats : std::uint8_t { AsCounted, OnWallSeconds };
  QtTimers(model::Form& form, EventGuard& guard, const model::Clock& clock, WakeAlarms& alarms,
           Beats beats = Beats::AsCounted);
  ~QtTimers();
  QtTimers(const QtTimers&) = delete;
  QtTimers& operator=(const QtTimers&) = delete;

  void plan(core::TickSchedule::Planner planner);

  // An alarm rang, or the wall clock was set: tick what is due, and sleep again.
  void wake();
  // Asks the schedule and sets the alarms.
  void rearm();
  // The plan's answers changed: ticks what is due now and sleeps again. Within an event or
  // a wake, what fell due ticks as soon as that is over.
  void replan();

  void propertyChanged(model::Control& control, model::PropertyId id) override;

  // A countdown second and the wall second it began with may lie a millisecond or two
  // apart (the two clocks are read one after the other): instants this close share one
  // wake, at the later of them.
  static constexpr std::int64_t kShareWakeMs = 5;
  // How far a clock read in whole milliseconds may lag the instant it reads.
  static constexpr std::int64_t kReadingMs = 1;

 private:
  model::Form& form_;
  EventGuard& guard_;
  const model::Clock& clock_;
  WakeAlarms& alarms_;
  core::TickSchedule schedule_;
  bool waking_ = false;
};

}  // namespace window
