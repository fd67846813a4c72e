#include "core/unseen_plan.h"

#include <algorithm>

#include "core/date.h"
#include "model/time_units.h"

namespace core {

UnseenPlan::UnseenPlan(const Form1& form1, const model::Form& form, TickSchedule::Planner seenPlan)
    : form1_(form1),
      seenPlan_(std::move(seenPlan)),
      Timer1(form.get<model::Timer>("Timer1")),
      Timer2(form.get<model::Timer>("Timer2")),
      Timer3(form.get<model::Timer>("Timer3")) {}

NextTick UnseenPlan::next(const model::Timer& timer) const {
  const NextTick planned = seenPlan_ ? seenPlan_(timer) : NextTick{};
  if (seen_) return planned;
  if (&timer == &Timer1 || &timer == &Timer3) return {NextTick::Kind::Unseen, 0};
  if (&timer == &Timer2) return nextCountdownTick(planned);
  return planned;
}

// The plan names the countdown's next second only while the label shows the current one
// for the bars' duration, so the end follows from the same start and duration.
NextTick UnseenPlan::nextCountdownTick(const NextTick& planned) const {
  if (planned.kind != NextTick::Kind::Steady) return planned;
  std::int64_t needed =
      form1_.countdownStartSteadyMs() + toSeconds(form1_.tdoba) * model::kMsPerSecond;
  if (need_) {
    if (const std::optional<std::int64_t> asked = need_()) needed = std::min(needed, *asked);
  }
  return {NextTick::Kind::Steady, std::max(planned.at, needed)};
}

}  // namespace core
