#pragma once

#include <functional>
#include <memory>

#include "model/clock.h"
#include "model/form.h"
#include "window/events/event_guard.h"

namespace ui {

// Where a runtime's timers and clock come from. It drives the form's Timer controls for
// as long as it lives, delivering each tick through the guard, and offers the clock the
// form's handlers read.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual const model::Clock& clock() const = 0;
};

// Builds the time source once the form exists.
using TimeSourceFactory =
    std::function<std::unique_ptr<TimeSource>(model::Form& form, EventGuard& guard)>;

}  // namespace ui
