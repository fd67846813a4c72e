#include "desktop/taskbar/entry_pacing.h"

#include <algorithm>

namespace desktop {
namespace {

// As a single timer's own steps are paced (taskbar_progress.cpp).
constexpr std::int64_t kStepGapMs = 800;
// A start, completion or STOP goes out at once from a timer alone; a quarter of a second
// is below what a person notices and bounds what peers can make the dock hear.
constexpr std::int64_t kChangeGapMs = 250;

bool isStep(const TaskbarState& from, const TaskbarState& to) {
  return from.progressVisible && to.progressVisible && from.urgent == to.urgent;
}

}  // namespace

std::optional<std::int64_t> EntryPacing::dueAt(const TaskbarState& wanted,
                                               std::int64_t nowMs) const {
  if (!last_) return nowMs;
  if (wanted == *last_) return std::nullopt;
  const std::int64_t gap = isStep(*last_, wanted) ? kStepGapMs : kChangeGapMs;
  return std::max(nowMs, lastAtMs_ + gap);
}

void EntryPacing::sent(const TaskbarState& state, std::int64_t nowMs) {
  last_ = state;
  lastAtMs_ = nowMs;
}

}  // namespace desktop
