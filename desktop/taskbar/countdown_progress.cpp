/*
 * Turns seconds left into a fraction gone: 45 left of 60 gives 15 / 60 = 0.25.
 */
#include "desktop/taskbar/countdown_progress.h"

namespace desktop {

double fractionGone(const core::Countdown& countdown) {
  // Tested first, so the division never meets a zero length.
  if (countdown.lengthSeconds <= 0) return 1.0;
  if (countdown.secondsLeft > countdown.lengthSeconds) return 0.0;
  return static_cast<double>(countdown.lengthSeconds - countdown.secondsLeft) /
         static_cast<double>(countdown.lengthSeconds);
}

}  // namespace desktop
