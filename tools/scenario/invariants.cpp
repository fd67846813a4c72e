/*
 * Compares the visibility of two buttons with the state of two timers on each call, remembering
 * only whether the blink has been seen running.
 */
#include "tools/scenario/invariants.h"

namespace scenario {

std::string InvariantChecker::check(const model::Form& form) {
  const bool start = form.get<model::CommandButton>("cbstart").Visible;
  const bool stop = form.get<model::CommandButton>("cbstop").Visible;
  const bool counting = form.get<model::Timer>("Timer2").Enabled;
  const bool blinking = form.get<model::Timer>("Timer3").Enabled;
  if (start == stop) return start ? "START and STOP both shown" : "neither START nor STOP shown";
  if (counting != stop) return counting ? "countdown runs without STOP" : "STOP without countdown";
  if (blinkStarted_ && !blinking) return "the blink stopped";
  // Past the check above, this can no longer turn true back into false.
  blinkStarted_ = blinking;
  return {};
}

}  // namespace scenario
