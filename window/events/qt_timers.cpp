/*
 * Delivers the form's timer ticks from shared QTimers. follow() attaches a timer to the beat for
 * its Interval, at construction and again whenever Enabled or Interval changes. Each timeout runs
 * onBeat(), which sends the ticks that are due through the guard.
 */
#include "window/events/qt_timers.h"

#include <chrono>

namespace ui {
namespace {

// A coarse QTimer may fire up to 5% of its interval early; such a beat still counts as
// the one a timer waits for.
int earliness(int interval) {
  // The added 1 covers whole-millisecond rounding and short intervals, where the division gives 0:
  // 100 ms allows 6, 10 ms allows 1.
  return interval / 20 + 1;
}

}  // namespace

QtTimers::QtTimers(model::Form& form, EventGuard& guard, std::function<std::int64_t()> nowMs)
    : form_(form), guard_(guard), nowMs_(std::move(nowMs)) {
  for (const auto& control : form.controls()) {
    if (auto* timer = dynamic_cast<model::Timer*>(control.get())) entries_.push_back({timer});
  }
  for (Entry& entry : entries_) follow(entry);
  form_.addObserver(*this);
}

QtTimers::~QtTimers() {
  form_.removeObserver(*this);
}

std::int64_t QtTimers::monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtTimers::propertyChanged(model::Control& control, model::PropertyId id) {
  if (id != model::PropertyId::Enabled && id != model::PropertyId::Interval) return;
  for (Entry& entry : entries_) {
    if (entry.control == &control) follow(entry);
  }
}

void QtTimers::follow(Entry& entry) {
  Beat* previous = entry.beat;
  // Cleared before release() looks for remaining users, or this entry would itself keep the old
  // beat running.
  entry.beat = nullptr;
  release(previous);
  const int interval = entry.control->Interval;
  if (!entry.control->Enabled || interval <= 0) return;
  entry.firstDue = nowMs_() + interval;
  entry.beat = &beatFor(interval);
  // Starting an active QTimer again would restart its countdown and delay the other timers on it.
  if (!entry.beat->timer.isActive()) entry.beat->timer.start(interval);
}

QtTimers::Beat& QtTimers::beatFor(int interval) {
  for (Beat& beat : beats_) {
    if (beat.interval == interval) return beat;
  }
  Beat& beat = beats_.emplace_back(interval);
  beat.timer.setTimerType(Qt::CoarseTimer);
  beat.timer.setInterval(interval);
  QObject::connect(&beat.timer, &QTimer::timeout, [this, &beat] { onBeat(beat); });
  return beat;
}

void QtTimers::release(Beat* beat) {
  if (beat == nullptr) return;
  for (const Entry& entry : entries_) {
    if (entry.beat == beat) return;
  }
  beat->timer.stop();
}

void QtTimers::onBeat(Beat& beat) {
  const std::int64_t now = nowMs_();
  // By index: a handler may enable, disable or re-time any timer, this one included.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The reference stays valid through the tick because entries_ does not grow after the
    // constructor.
    Entry& entry = entries_[i];
    // A timer that joins a running beat skips timeouts until its own interval has passed: enabled
    // at 1030 with 100 ms, it is due at 1130, so it misses the beat at 1100 and ticks at 1200.
    if (entry.beat != &beat || now < entry.firstDue - earliness(beat.interval)) continue;
    guard_.run([&entry] { entry.control->tick(); });
  }
}

const QTimer* QtTimers::beatOf(const model::Control& control) const {
  for (const Entry& entry : entries_) {
    if (entry.control == &control && entry.beat != nullptr) return &entry.beat->timer;
  }
  return nullptr;
}

}  // namespace ui
