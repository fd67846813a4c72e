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

TaskbarProgress::TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry,
                                 const model::Clock& clock)
    : form_(form),
      window_(window),
      entry_(entry),
      countdown_(form.get<model::Timer>("Timer2")),
      remaining_(form.get<model::Label>("lbminut")),
      message_(form.get<model::Label>("lbhotovo")),
      hours_(form.get<model::VScrollBar>("vsh")),
      minutes_(form.get<model::VScrollBar>("vsm")),
      seconds_(form.get<model::VScrollBar>("vss")),
      clock_(clock) {
  form_.addObserver(*this);
  onWindowActivated(window_, context_, [this] {
    if (!state_.urgent) return;
    TaskbarState state = state_;
    state.urgent = false;
    change(state);
  });
}

TaskbarProgress::~TaskbarProgress() {
  form_.removeObserver(*this);
}

// The countdown rebuilds its duration from the bars on every tick, so the bars as they
// stand now, not as they stood at the start, are what the label counts down from.
double TaskbarProgress::progressShown() const {
  const auto shown = captionSeconds(remaining_.Caption.get());
  if (!shown) return state_.progress;
  return fractionGone(countdownSeconds(hours_.Value, minutes_.Value, seconds_.Value), *shown);
}

void TaskbarProgress::propertyChanged(model::Control& control, model::PropertyId id) {
  // Timer2 runs exactly while a countdown does; the message shows from a completion until
  // the next start or STOP.
  TaskbarState state = state_;
  if (&control == &countdown_ && id == model::PropertyId::Enabled) {
    state.progressVisible = countdown_.Enabled;
    if (countdown_.Enabled) state = {.progress = 0.0, .progressVisible = true};
  } else if (&control == &remaining_ && id == model::PropertyId::Caption && countdown_.Enabled) {
    state.progress = progressShown();
  } else if (&control == &message_ && id == model::PropertyId::Visible) {
    state.urgent = message_.Visible && !window_.isActiveWindow();
  } else {
    return;
  }
  change(state);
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
