#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "window/timers/wake_alarms.h"

namespace window {

// The alarms as Linux timerfds watched by the event loop. The steady alarm is absolute on
// CLOCK_BOOTTIME, which counts through suspend: an instant slept past rings on resume. The
// wall alarm is absolute on CLOCK_REALTIME and cancelled whenever the wall clock is set
// (by hand, by a time server, on resume), which rings it too: the timers then ask their
// plan again at once. `ring` runs on the GUI thread for either.
class TimerFdAlarms final : public WakeAlarms {
 public:
  explicit TimerFdAlarms(std::function<void()> ring);
  ~TimerFdAlarms() override;
  TimerFdAlarms(const TimerFdAlarms&) = delete;
  TimerFdAlarms& operator=(const TimerFdAlarms&) = delete;

  void arm(std::optional<std::int64_t> steadyMs, std::optional<std::int64_t> wallMsOfDay,
           std::int64_t wallInMs) override;

  // The instants armed, in each clock's own nanoseconds; none while disarmed.
  std::optional<std::int64_t> steadyArmedNs() const { return steady_.armed; }
  std::optional<std::int64_t> wallArmedNs() const { return wall_.armed; }

 private:
  struct Alarm {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::optional<std::int64_t> armed;
  };
  void open(Alarm& alarm, int clock);
  void set(Alarm& alarm, std::optional<std::int64_t> ns, int flags);
  void rang(Alarm& alarm);

  std::function<void()> ring_;
  Alarm steady_;
  Alarm wall_;
};

}  // namespace window
