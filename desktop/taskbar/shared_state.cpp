#include "desktop/taskbar/shared_state.h"

#include <algorithm>

namespace desktop {
namespace {

// A bus gives its connections unique names ":1.N" with N counting up, so the shorter name
// is the older one, and of two as long the lower.
bool olderOnTheBus(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

TaskbarState sharedState(const std::vector<TimerState>& timers) {
  const TimerState* endsFirst = nullptr;
  const TimerState* urgent = nullptr;
  for (const TimerState& timer : timers) {
    if (timer.shown.progressVisible &&
        (endsFirst == nullptr || timer.endsAtSteadyMs < endsFirst->endsAtSteadyMs)) {
      endsFirst = &timer;
    }
    if (timer.shown.urgent && urgent == nullptr) urgent = &timer;
  }
  if (endsFirst != nullptr) {
    return {.progress = endsFirst->shown.progress,
            .progressVisible = true,
            .urgent = urgent != nullptr};
  }
  if (urgent != nullptr) return urgent->shown;
  return {};
}

bool sendsForAll(const QString& self, const std::vector<QString>& others) {
  return std::none_of(others.begin(), others.end(),
                      [&self](const QString& other) { return olderOnTheBus(other, self); });
}

}  // namespace desktop
