#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "window/timers/wake_alarms.h"

struct itimerspec;

namespace window {

// The kernel calls behind the alarms, replaced by a test that makes them fail.
struct TimerFdCalls {
  int (*create)(clockid_t clock, int flags);
  int (*settime)(int fd, int flags, const itimerspec* when, itimerspec* before);
};
// timerfd_create and timerfd_settime themselves.
TimerFdCalls systemTimerFdCalls();

// The alarms as Linux timerfds watched by the event loop. The steady alarm is absolute on
// CLOCK_BOOTTIME, which counts through suspend: an instant slept past rings on resume. The
// wall alarm is absolute on CLOCK_REALTIME and cancelled whenever the wall clock is set
// (by hand, by a time server, on resume), which rings it too: the timers then ask their
// plan again at once. `ring` runs on the GUI thread for either.
// Where the kernel refuses a timerfd (out of descriptors, a sandbox that forbids it), that
// alarm falls back to a Qt timer for the rest of the run, which keeps the clock and the
// countdown going but neither counts through suspend nor hears the clock being set; the
// fallback is logged under minutka.timers.
class TimerFdAlarms final : public WakeAlarms {
 public:
  explicit TimerFdAlarms(std::function<void()> ring, TimerFdCalls calls = systemTimerFdCalls());
  ~TimerFdAlarms() override;
  TimerFdAlarms(const TimerFdAlarms&) = delete;
  TimerFdAlarms& operator=(const TimerFdAlarms&) = delete;

  void arm(std::optional<std::int64_t> steadyMs, std::optional<std::int64_t> wallMsOfDay,
           std::int64_t wallInMs) override;

  // The instants armed, in each clock's own nanoseconds; none while disarmed.
  std::optional<std::int64_t> steadyArmedNs() const { return steady_.armed; }
  std::optional<std::int64_t> wallArmedNs() const { return wall_.armed; }
  // Whether each alarm has fallen back to a Qt timer.
  bool steadyOnQtTimer() const { return steady_.fallback != nullptr; }
  bool wallOnQtTimer() const { return wall_.fallback != nullptr; }

 private:
  struct Alarm {
    Alarm(clockid_t clockId, const char* alarmName) : clock(clockId), name(alarmName) {}
    clockid_t clock;
    const char* name;  // for the log
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> fallback;  // in place of the timerfd, once that failed
    std::optional<std::int64_t> armed;
  };
  void open(Alarm& alarm);
  void fallBack(Alarm& alarm, const char* call);
  void set(Alarm& alarm, std::optional<std::int64_t> ns, int flags);
  void rang(Alarm& alarm);

  std::function<void()> ring_;
  TimerFdCalls calls_;
  Alarm steady_{CLOCK_BOOTTIME, "steady"};
  Alarm wall_{CLOCK_REALTIME, "wall"};
};

}  // namespace window
