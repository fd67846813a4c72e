#include "desktop/taskbar/taskbar_progress.h"

#include <QWidget>
#include <cmath>

#include "desktop/activation/window_activation.h"
#include "desktop/taskbar/countdown_progress.h"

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
  change({.progress = fractionGone(countdown), .progressVisible = true});
}

void TaskbarProgress::secondPassed(const core::Countdown& countdown) {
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

void TaskbarProgress::flush() {
  flushPending_ = false;
  // Once nothing shows, the progress value is of no account to the entry.
  TaskbarState state = state_;
  if (!state.progressVisible && !state.urgent) state.progress = 0.0;
  if (state == shown_) return;
  const bool progressOnly =
      state.progressVisible && shown_.progressVisible && state.urgent == shown_.urgent;
  if (progressOnly && std::abs(state.progress - shown_.progress) < kSmallestStep) return;
  // A step that comes too soon is left to the label's next turn, which shows more; held
  // back instead, it and every step after it would lag behind the label. A start,
  // completion or STOP goes out at once.
  const std::int64_t now = clock_.steadyMs();
  if (progressOnly && now < quietUntil_) return;
  shown_ = state;
  entry_.show(state);
  quietUntil_ = now + (progressOnly ? kPauseAfterStepMs : kPauseAfterChangeMs);
}

}  // namespace desktop
