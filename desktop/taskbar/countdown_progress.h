#pragma once

#include "core/countdown_events.h"

namespace desktop {

// The fraction of a countdown gone, 0 to 1: what the seconds left are short of its length.
// Seconds left above the length (a bar moved up between two of its turns) mean nothing has
// gone yet; a countdown of no length is done.
double fractionGone(const core::Countdown& countdown);

}  // namespace desktop
