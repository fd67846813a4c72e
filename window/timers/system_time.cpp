/*
 * Makes the real time source; form and guard must outlive it.
 */
#include "window/timers/system_time.h"

namespace window {

std::unique_ptr<TimeSource> systemTime(model::Form& form, EventGuard& guard) {
  return std::make_unique<SystemTime>(form, guard);
}

}  // namespace window
