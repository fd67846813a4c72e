/*
 * Builds the real-time source, which follows the form's timers from construction on.
 */
#include "window/events/system_time.h"

namespace ui {

std::unique_ptr<TimeSource> systemTime(model::Form& form, EventGuard& guard) {
  return std::make_unique<SystemTime>(form, guard);
}

}  // namespace ui
