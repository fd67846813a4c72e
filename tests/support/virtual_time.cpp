#include "tests/support/virtual_time.h"

namespace window_test {

VirtualTime::VirtualTime(model::Form& form, window::EventGuard& guard, std::int64_t wallMsOfDayAtStart)
    : guard_(guard), timers_(form), clock_(timers_, wallMsOfDayAtStart) {}

void VirtualTime::advance(std::int64_t ms) {
  // One tick at a time, each its own event, so an error ends the run at that tick.
  const std::int64_t end = timers_.now() + ms;
  while (!guard_.failed()) {
    const auto due = timers_.nextDue();
    if (!due || *due > end) break;
    guard_.run([this, &due] { timers_.advance(*due - timers_.now()); });
  }
  if (!guard_.failed()) timers_.advance(end - timers_.now());
}

}  // namespace window_test
