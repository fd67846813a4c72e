#include "desktop/taskbar/taskbar_progress.h"

#include <QTimer>
#include <QWidget>
#include <cmath>

#include "desktop/activation/window_activation.h"
#include "desktop/taskbar/countdown_progress.h"

namespace ui {
namespace {

// The bar grows in steps of a 24th (a couple of pixels on a dock's icon): plenty to read
// the time left at a glance, and each message costs the program a wake-up of its bus
// thread.
constexpr double kSmallestStep = 1.0 / 24;
// Progress messages at least a second apart, as the listener receives them. The label
// turns a whole second apart on the steady clock, so one step after another waits a
// little less than that, for the timers' jitter; the first step after a start (or any
// other change) waits a little more, for the delays of the bus.
constexpr std::int64_t kPauseAfterStepMs = 950;
constexpr std::int64_t kPauseAfterChangeMs = 1050;

// A precise timer: a coarse one may fire early by a twentieth.
class QtOneShot final : public OneShot {
 public:
  QtOneShot() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { elapsed_(); });
  }
  void start(std::int64_t ms, std::function<void()> elapsed) override {
    elapsed_ = std::move(elapsed);
    timer_.start(static_cast<int>(ms));
  }

 private:
  QTimer timer_;
  std::function<void()> elapsed_;
};

}  // namespace

TaskbarProgress::TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry)
    : TaskbarProgress(form, window, entry, std::make_unique<QtOneShot>(), nullptr) {}

TaskbarProgress::TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry,
                                 OneShot& pause)
    : TaskbarProgress(form, window, entry, nullptr, &pause) {}

TaskbarProgress::TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry,
                                 std::unique_ptr<OneShot> ownPause, OneShot* pause)
    : form_(form),
      window_(window),
      entry_(entry),
      countdown_(form.get<model::Timer>("Timer2")),
      remaining_(form.get<model::Label>("lbminut")),
      message_(form.get<model::Label>("lbhotovo")),
      hours_(form.get<model::VScrollBar>("vsh")),
      minutes_(form.get<model::VScrollBar>("vsm")),
      seconds_(form.get<model::VScrollBar>("vss")),
      ownPause_(std::move(ownPause)),
      pause_(pause != nullptr ? *pause : *ownPause_) {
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
  if (progressOnly && pausing_) return;
  shown_ = state;
  entry_.show(state);
  pausing_ = true;
  pause_.start(progressOnly ? kPauseAfterStepMs : kPauseAfterChangeMs,
               [this] { pausing_ = false; });
}

}  // namespace ui
