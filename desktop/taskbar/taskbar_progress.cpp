#include "desktop/taskbar/taskbar_progress.h"

#include <QWidget>
#include <cmath>

#include "desktop/activation/window_activation.h"
#include "desktop/taskbar/countdown_progress.h"
#include "model/time_units.h"

namespace desktop {
namespace {

// The bar grows in steps of a 24th (a couple of pixels on a dock's icon): plenty to read
// the time left at a glance, and each message costs the program a wake-up of its bus
// thread.
constexpr double kSmallestStep = 1.0 / 24;
// Progress messages at least a second apart, as the listener receives them. The label
// turns a whole second apart on the steady clock, so one step after another only has to
// keep out a second change within the same second (a bar moved during the countdown); it
// waits well under a second, since on a loaded machine one turn's message can go out late
// and the next on time. The first step after a start (or any other change) waits a little
// more than a second, for the delays of the bus.
constexpr std::int64_t kPauseAfterStepMs = 800;
constexpr std::int64_t kPauseAfterChangeMs = 1050;

}  // namespace

TaskbarProgress::TaskbarProgress(core::CountdownWatch& countdown, QWidget& window,
                                 TaskbarEntry& entry, const model::Clock& clock)
    : countdown_(countdown), window_(window), entry_(entry), clock_(clock) {
  countdown_.addObserver(*this);
  onWindowActivated(window_, context_, [this] {
    if (!state_.urgent) return;
    TaskbarState state = state_;
    state.urgent = false;
    change(state);
  });
}

TaskbarProgress::~TaskbarProgress() {
  countdown_.removeObserver(*this);
}

void TaskbarProgress::countdownStarted(const core::Countdown& countdown) {
  current_ = countdown;
  change({.progress = fractionGone(countdown), .progressVisible = true});
}

void TaskbarProgress::secondPassed(const core::Countdown& countdown) {
  current_ = countdown;
  TaskbarState state = state_;
  state.progress = fractionGone(countdown);
  change(state);
}

void TaskbarProgress::completed(const core::Completion&) {
  change({.progress = 1.0, .progressVisible = false, .urgent = !window_.isActiveWindow()});
}

void TaskbarProgress::stopped() {
  change({});
}

void TaskbarProgress::change(const TaskbarState& state) {
  state_ = state;
  if (flushPending_) return;
  flushPending_ = true;
  QMetaObject::invokeMethod(
      &context_, [this] { flush(); }, Qt::QueuedConnection);
}

std::optional<TaskbarProgress::Shown> TaskbarProgress::flushed(std::int64_t now) const {
  // Once nothing shows, the progress value is of no account to the entry.
  TaskbarState state = state_;
  if (!state.progressVisible && !state.urgent) state.progress = 0.0;
  if (state == shown_) return std::nullopt;
  const bool progressOnly =
      state.progressVisible && shown_.progressVisible && state.urgent == shown_.urgent;
  if (progressOnly && std::abs(state.progress - shown_.progress) < kSmallestStep) {
    return std::nullopt;
  }
  // A step that comes too soon is left to the label's next turn, which shows more; held
  // back instead, it and every step after it would lag behind the label. A start,
  // completion or STOP goes out at once.
  if (progressOnly && now < quietUntil_) return std::nullopt;
  return Shown{state, now + (progressOnly ? kPauseAfterStepMs : kPauseAfterChangeMs)};
}

void TaskbarProgress::flush() {
  flushPending_ = false;
  const std::optional<Shown> next = flushed(clock_.steadyMs());
  if (!next) return;
  shown_ = next->state;
  quietUntil_ = next->quietUntil;
  entry_.show(shown_);
}

std::optional<std::int64_t> TaskbarProgress::nextStepSteadyMs() const {
  // The form's progress shows while a countdown runs.
  if (!state_.progressVisible || current_.lengthSeconds <= 0) return std::nullopt;
  Shown shown{shown_, quietUntil_};
  if (flushPending_) shown = flushed(clock_.steadyMs()).value_or(shown);
  if (!shown.state.progressVisible || shown.state.urgent) return std::nullopt;
  // The most seconds left at which the bar has grown a step beyond what the entry shows,
  // found near where the arithmetic puts it and checked as flush() will check it.
  const core::Countdown& now = current_;
  const auto grown = [&](std::int64_t secondsLeft) {
    core::Countdown then = now;
    then.secondsLeft = secondsLeft;
    return fractionGone(then) - shown.state.progress >= kSmallestStep;
  };
  const double length = static_cast<double>(now.lengthSeconds);
  auto secondsLeft = static_cast<std::int64_t>(std::floor(length * (1.0 - shown.state.progress) -
                                                          length * kSmallestStep)) +
                     1;
  secondsLeft = std::min(secondsLeft, now.secondsLeft - 1);
  while (secondsLeft > 0 && !grown(secondsLeft)) --secondsLeft;
  // The first of the label's turns from there that comes after the quiet.
  const std::int64_t sinceQuiet = (now.endsAtSteadyMs - shown.quietUntil) / model::kMsPerSecond;
  secondsLeft = std::min(secondsLeft, sinceQuiet);
  if (secondsLeft <= 0) return std::nullopt;  // the completion comes first
  return now.endsAtSteadyMs - secondsLeft * model::kMsPerSecond;
}

}  // namespace desktop
