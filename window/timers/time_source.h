#pragma once

#include <functional>
#include <memory>

#include "core/tick_schedule.h"
#include "model/clock.h"
#include "model/form.h"
#include "window/errors/event_guard.h"

namespace window {

// Where a runtime's timers and clock come from. It drives the form's Timer controls for
// as long as it lives, delivering each tick through the guard, and offers the clock the
// form's handlers read.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual const model::Clock& clock() const = 0;
  // Lets the timers sleep until a tick could change something; without it they tick on
  // every beat. Virtual time ticks on every beat regardless.
  virtual void plan(core::TickSchedule::Planner /*planner*/) {}
  // The plan's answers changed with no event of the form's (the window was seen or hidden):
  // ticks what is due now, then sleeps as the plan says.
  virtual void replan() {}
};

// Builds the time source once the form exists.
using TimeSourceFactory =
    std::function<std::unique_ptr<TimeSource>(model::Form& form, EventGuard& guard)>;

}  // namespace window
