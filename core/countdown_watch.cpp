/*
 * Turns the form's property changes into countdown events. Timer2 and cbstop change one after the
 * other, so runningChanged() acts only once both agree: both on starts a countdown, both off ends
 * it, and a half-way state tells nothing. While one runs, a new caption of lbminut goes to
 * remainingChanged(), which measures it against the bars and the start time and compares the
 * result with told_, the countdown the observers last heard of.
 */
#include "core/countdown_watch.h"

#include <algorithm>

#include "core/date.h"
#include "core/texts.h"
#include "model/time_units.h"

namespace core {

CountdownWatch::CountdownWatch(const Form1& form1, model::Form& form)
    : form1_(form1),
      form_(form),
      Timer2(form.get<model::Timer>("Timer2")),
      cbstop(form.get<model::CommandButton>("cbstop")),
      lbminut(form.get<model::Label>("lbminut")),
      lbhotovo(form.get<model::Label>("lbhotovo")),
      vsh(form.get<model::VScrollBar>("vsh")),
      vsm(form.get<model::VScrollBar>("vsm")),
      vss(form.get<model::VScrollBar>("vss")) {
  form_.addObserver(*this);
}

CountdownWatch::~CountdownWatch() {
  form_.removeObserver(*this);
}

void CountdownWatch::addObserver(CountdownEvents& events) {
  observers_.push_back(&events);
}

void CountdownWatch::removeObserver(CountdownEvents& events) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &events), observers_.end());
}

template <class Call>
void CountdownWatch::tell(Call call) {
  // Walks the list itself, so an observer must not add or remove one during its call.
  for (CountdownEvents* events : observers_) call(*events);
}

void CountdownWatch::propertyChanged(model::Control& control, model::PropertyId id) {
  if ((&control == &Timer2 && id == model::PropertyId::Enabled) ||
      (&control == &cbstop && id == model::PropertyId::Visible)) {
    runningChanged();
  } else if (&control == &lbminut && id == model::PropertyId::Caption && running_) {
    remainingChanged();
  }
}

// The duration is the bars' as they stand, which is what each tick counts down from.
Countdown CountdownWatch::measure(std::int64_t secondsLeft) const {
  const std::int64_t length = toSeconds(scrollBarDuration(vsh.Value, vsm.Value, vss.Value));
  // With the bars at 1 minute 30 seconds the length is 90, so a start at 10,000 ms ends at 100,000
  // ms.
  return {.lengthSeconds = length,
          .secondsLeft = secondsLeft,
          .endsAtSteadyMs = form1_.countdownStartSteadyMs() + length * model::kMsPerSecond};
}

void CountdownWatch::runningChanged() {
  if (!running_ && Timer2.Enabled && cbstop.Visible) {
    running_ = true;
    startSteadyMs_ = form1_.countdownStartSteadyMs();
    // Only the length and the end are wanted from measure(); the seconds left are then set to the
    // full length, without reading lbminut.
    told_ = measure(0);
    told_.secondsLeft = told_.lengthSeconds;
    tell([this](CountdownEvents& events) { events.countdownStarted(told_); });
  } else if (running_ && !Timer2.Enabled && !cbstop.Visible) {
    running_ = false;
    // Looked at when the second of the two goes off, so the message must show by then, or the end
    // is told as a stop.
    if (lbhotovo.Visible) {
      const Completion completion{.afterEgg = lbhotovo.Caption.get() == kEggText,
                                  .message = lbhotovo.Caption.get()};
      tell([&completion](CountdownEvents& events) { events.completed(completion); });
    } else {
      tell([](CountdownEvents& events) { events.stopped(); });
    }
  }
}

// The label shows the whole seconds left as "hh:mm:ss"; its last second, "00:00:00",
// ends the countdown in the same tick.
void CountdownWatch::remainingChanged() {
  const std::u16string& shown = lbminut.Caption.get();
  if (shown == kDoneText) return;
  const auto remaining = parseTimeOfDay(shown);
  if (!remaining) return;
  const Countdown now = measure(toSeconds(*remaining));
  // An egg preset pressed while counting starts afresh without stopping: its new start
  // shows at the label's next turn.
  if (form1_.countdownStartSteadyMs() != startSteadyMs_) {
    startSteadyMs_ = form1_.countdownStartSteadyMs();
    told_ = now;
    tell([this](CountdownEvents& events) { events.countdownStarted(told_); });
    return;
  }
  // Compares all three fields: a caption that yields the same countdown tells nothing, while a
  // moved bar that changes only the length or the end is still told.
  if (now == told_) return;
  told_ = now;
  tell([this](CountdownEvents& events) { events.secondPassed(told_); });
}

}  // namespace core
