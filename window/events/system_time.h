#pragma once

#include "window/events/qt_timers.h"
#include "window/events/system_clock.h"
#include "window/events/time_source.h"

namespace ui {

// Real time: QTimers on the event loop and the system's clocks.
class SystemTime final : public TimeSource {
 public:
  SystemTime(model::Form& form, EventGuard& guard) : timers_(form, guard) {}
  const model::Clock& clock() const override { return clock_; }
  const QtTimers& timers() const { return timers_; }

 private:
  QtTimers timers_;
  SystemClock clock_;
};

// The production TimeSourceFactory.
std::unique_ptr<TimeSource> systemTime(model::Form& form, EventGuard& guard);

}  // namespace ui
