#include "core/wake_plan.h"

#include "core/texts.h"
#include "model/runtime_error.h"
#include "model/time_units.h"

namespace core {

WakePlan::WakePlan(const Form1& form1, const model::Form& form, const model::Clock& clock)
    : form1_(form1),
      clock_(clock),
      Timer1(form.get<model::Timer>("Timer1")),
      Timer2(form.get<model::Timer>("Timer2")),
      lbcas(form.get<model::Label>("lbcas")),
      lbminut(form.get<model::Label>("lbminut")),
      vsh(form.get<model::VScrollBar>("vsh")),
      vsm(form.get<model::VScrollBar>("vsm")),
      vss(form.get<model::VScrollBar>("vss")) {}

NextTick WakePlan::next(const model::Timer& timer) const {
  // A tick that would end in a run-time error changes everything: it is due as ever.
  try {
    if (&timer == &Timer1) return nextClockTick();
    if (&timer == &Timer2) return nextCountdownTick();
  } catch (const model::RuntimeError&) {
  }
  return {};
}

// The clock's text is the time of day in whole seconds, so it can turn over only as the
// wall clock passes a second.
NextTick WakePlan::nextClockTick() const {
  if (lbcas.Caption.get() != clockText(currentTimeOfDay(clock_))) return {};
  const std::int64_t wall = clock_.wallMsOfDay();
  return {NextTick::Kind::WallSecond, (wall / model::kMsPerSecond + 1) * model::kMsPerSecond};
}

// The countdown's text turns over with the countdown's own seconds. A moved scroll bar
// changes the duration, and "00:00:00" completes: a tick is then due at once.
NextTick WakePlan::nextCountdownTick() const {
  const Date duration = scrollBarDuration(vsh.Value, vsm.Value, vss.Value);
  if (duration != form1_.tdoba) return {};
  const std::int64_t steady = clock_.steadyMs();
  const std::u16string text = form1_.countdownText(duration, steady);
  if (lbminut.Caption.get() != text || text == kDoneText) return {};
  return {NextTick::Kind::Steady, form1_.nextCountdownSecond(steady)};
}

}  // namespace core
