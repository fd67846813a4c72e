#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "desktop/taskbar/taskbar_progress.h"

namespace desktop {

// One timer's own taskbar state, as it would show alone, and the steady instant its
// countdown ends (CLOCK_BOOTTIME, the same in every process of the machine; of no account
// while its progress is hidden).
struct TimerState {
  TaskbarState shown;
  std::int64_t endsAtSteadyMs = 0;
  bool operator==(const TimerState&) const = default;
};

// What one entry shows for all the timers at once: while any counts, the progress of the
// one that ends first (the first of those that end together); urgent while any is. A
// single timer's state comes back unchanged.
TaskbarState sharedState(const std::vector<TimerState>& timers);

// Whether `self` is the timer that sends the shared state, of itself and `others` (bus
// names): the one longest on the bus, so the choice stays put while timers come and go.
bool sendsForAll(const QString& self, const std::vector<QString>& others);

}  // namespace desktop
