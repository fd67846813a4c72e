#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "model/form.h"
#include "window/events/event_guard.h"

namespace ui {

// The form's Timer controls on QTimers, on the GUI thread. Timers of equal Interval share
// one QTimer, a beat, so that two 100 ms timers wake the process ten times a second and
// not twenty. A timer ticks while it is enabled with a non-zero Interval: first on the
// beat a full Interval after it was enabled (or its Interval changed), which is at most
// one Interval later than that, and then on every beat. Ticks of one beat run in the
// form's order. Like a message-driven timer, a tick may come late but never early; the
// countdown reads the clock, so a late tick only shows late. The beats are coarse timers,
// which lets the system batch wake-ups.
class QtTimers final : public model::FormObserver {
 public:
  // `nowMs` reads the clock the QTimers run on (monotonic, milliseconds).
  QtTimers(model::Form& form, EventGuard& guard, std::function<std::int64_t()> nowMs = monotonicMs);
  ~QtTimers();
  QtTimers(const QtTimers&) = delete;
  QtTimers& operator=(const QtTimers&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;

  // The running QTimer whose beats tick this control; nullptr while it does not tick.
  const QTimer* beatOf(const model::Control& control) const;

  static std::int64_t monotonicMs();

 private:
  struct Beat {
    explicit Beat(int ms) : interval(ms) {}
    int interval;
    QTimer timer;
  };
  struct Entry {
    model::Timer* control;
    Beat* beat = nullptr;       // nullptr while the control does not tick
    std::int64_t firstDue = 0;  // monotonic ms
  };
  void follow(Entry& entry);
  Beat& beatFor(int interval);
  void release(Beat* beat);
  void onBeat(Beat& beat);

  model::Form& form_;
  EventGuard& guard_;
  std::function<std::int64_t()> nowMs_;
  std::vector<Entry> entries_;  // in the form's order
  std::list<Beat> beats_;       // stable addresses; one per Interval ever used
};

}  // namespace ui
