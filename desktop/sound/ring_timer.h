#pragma once

#include <QTimer>

#include "desktop/sound/ring_schedule.h"

namespace desktop {

// Rings a bell on its schedule in the window's event loop, on the steady clock: a single
// timer, set for the schedule's next change only while the bell rings.
class RingTimer final {
 public:
  explicit RingTimer(Bell& bell);
  RingTimer(const RingTimer&) = delete;
  RingTimer& operator=(const RingTimer&) = delete;

  void start();
  void silence();

 private:
  void wake();
  void arm();

  RingSchedule schedule_;
  QTimer timer_;
};

}  // namespace desktop
