#include "desktop/taskbar/shared_state.h"

#include <cmath>

namespace desktop {
namespace {

// The longest countdown the bars set is a second short of a day; an hour more leaves room
// for a bar moved late in one.
constexpr std::int64_t kFurthestEndMs = 25LL * 3600 * 1000;
// A countdown's last second ends in its completion within the same tick; its state may
// still be on its way for a moment after, more so on a loaded machine.
constexpr std::int64_t kEndPassedMs = 2000;

}  // namespace

bool wellFormed(const TimerState& timer, std::int64_t nowMs) {
  const double progress = timer.shown.progress;
  if (!std::isfinite(progress) || progress < 0.0 || progress > 1.0) return false;
  if (!timer.shown.progressVisible) return true;
  // Compared as differences from now, which cannot overflow for any instant a peer names.
  const std::int64_t end = timer.endsAtSteadyMs;
  return end >= nowMs - kEndPassedMs && end - nowMs <= kFurthestEndMs;
}

std::optional<std::size_t> shownProgress(const std::vector<TimerState>& timers,
                                         std::int64_t nowMs) {
  std::optional<std::size_t> endsFirst;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    const TimerState& timer = timers[i];
    if (!timer.shown.progressVisible || !wellFormed(timer, nowMs)) continue;
    if (!endsFirst || timer.endsAtSteadyMs < timers[*endsFirst].endsAtSteadyMs) endsFirst = i;
  }
  return endsFirst;
}

TaskbarState sharedState(const std::vector<TimerState>& timers, std::int64_t nowMs) {
  const TimerState* urgent = nullptr;
  for (const TimerState& timer : timers) {
    if (timer.shown.urgent && wellFormed(timer, nowMs)) {
      urgent = &timer;
      break;
    }
  }
  if (const auto shown = shownProgress(timers, nowMs)) {
    return {.progress = timers[*shown].shown.progress,
            .progressVisible = true,
            .urgent = urgent != nullptr};
  }
  if (urgent != nullptr) return urgent->shown;
  return {};
}

}  // namespace desktop
