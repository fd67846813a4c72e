#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/taskbar/taskbar_entry.h"

namespace desktop {

// One timer's own taskbar state, as it would show alone, and the steady instant its
// countdown ends (CLOCK_BOOTTIME, the same in every process of the machine; of no account
// while its progress is hidden).
struct TimerState {
  TaskbarState shown;
  std::int64_t endsAtSteadyMs = 0;
  bool operator==(const TimerState&) const = default;
};

// Whether a timer's state can be shown at the steady instant `nowMs`: its progress a
// number from 0 to 1, and, while the progress shows, an end that has not long passed (a
// countdown just run out has its completion on the way) and is no further ahead than the
// longest countdown. Anything else is what a broken or hostile program says, and shows
// nothing.
bool wellFormed(const TimerState& timer, std::int64_t nowMs);

// Of `timers`, the one whose progress the entry shows at `nowMs`: of those that count,
// the one that ends first (the first of those that end together). None while none
// counts. Timers whose state is not well formed are left out.
std::optional<std::size_t> shownProgress(const std::vector<TimerState>& timers, std::int64_t nowMs);

// What one entry shows for all the timers at once: the progress above, and urgent while
// any well-formed one is. A single timer's state comes back unchanged.
TaskbarState sharedState(const std::vector<TimerState>& timers, std::int64_t nowMs);

}  // namespace desktop
