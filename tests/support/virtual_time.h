#pragma once

#include <cstdint>

#include "model/headless/headless_runtime.h"
#include "model/headless/virtual_timers.h"
#include "window/timers/time_source.h"

namespace window_test {

// Virtual time for a window on screen: nothing ticks until advance() lets time pass, and
// the wall clock starts at a chosen time of day. Tests and the screenshot tool use it to
// put the real window into any state without waiting.
class VirtualTime final : public window::TimeSource {
 public:
  VirtualTime(model::Form& form, window::EventGuard& guard, std::int64_t wallMsOfDayAtStart);
  const model::Clock& clock() const override { return clock_; }

  // Lets `ms` (>= 0) pass; every timer due meanwhile ticks at its instant, as an event of
  // the loop under the guard. After a run-time error time stands still.
  void advance(std::int64_t ms);
  std::int64_t now() const { return timers_.now(); }  // ms since the form was created

 private:
  window::EventGuard& guard_;
  model::VirtualTimers timers_;
  model::VirtualClock clock_;
};

}  // namespace window_test
