#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/form1.h"
#include "core/tick_schedule.h"
#include "model/clock.h"
#include "model/form.h"

namespace core {

// The wake plan of a window that may not be seen (minimised, on another desktop, covered,
// under a screen saver). While seen it is the plan it is given. While not, the clock and
// the blink wait (Unseen: they catch up when seen again), and the countdown ticks only
// where someone outside the window hears or sees it: on its own completion second, and at
// the next instant an observer asks for (the taskbar's next step); never before its own
// plan's instant, so each such tick changes the label.
class UnseenPlan {
 public:
  // The steady instant at which something outside the window next needs the countdown's
  // label to have turned; none when nothing does.
  using NextNeed = std::function<std::optional<std::int64_t>()>;

  UnseenPlan(const Form1& form1, const model::Form& form, TickSchedule::Planner seenPlan);

  void setSeen(bool seen) { seen_ = seen; }
  bool seen() const { return seen_; }
  void needCountdownAt(NextNeed need) { need_ = std::move(need); }

  NextTick next(const model::Timer& timer) const;

 private:
  NextTick nextCountdownTick(const NextTick& planned) const;

  const Form1& form1_;
  TickSchedule::Planner seenPlan_;
  NextNeed need_;
  bool seen_ = true;
  const model::Timer& Timer1;
  const model::Timer& Timer2;
  const model::Timer& Timer3;
};

}  // namespace core
