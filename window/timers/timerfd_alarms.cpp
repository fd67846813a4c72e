#include "window/timers/timerfd_alarms.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "model/time_units.h"

namespace window {
namespace {

using model::kMsPerSecond;
using model::kNsPerMs;

std::int64_t nowNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

TimerFdAlarms::TimerFdAlarms(std::function<void()> ring) : ring_(std::move(ring)) {
  open(steady_, CLOCK_BOOTTIME);
  open(wall_, CLOCK_REALTIME);
}

TimerFdAlarms::~TimerFdAlarms() {
  for (Alarm* alarm : {&steady_, &wall_}) {
    alarm->notifier.reset();
    if (alarm->fd >= 0) ::close(alarm->fd);
  }
}

void TimerFdAlarms::open(Alarm& alarm, int clock) {
  alarm.fd = timerfd_create(clock, TFD_NONBLOCK | TFD_CLOEXEC);
  if (alarm.fd < 0) return;  // no alarms: nothing ticks, as on a machine without timers
  alarm.notifier = std::make_unique<QSocketNotifier>(alarm.fd, QSocketNotifier::Read);
  QObject::connect(alarm.notifier.get(), &QSocketNotifier::activated,
                   [this, &alarm] { rang(alarm); });
}

void TimerFdAlarms::set(Alarm& alarm, std::optional<std::int64_t> ns, int flags) {
  if (alarm.fd < 0 || ns == alarm.armed) return;
  itimerspec when{};
  if (ns) {
    // An instant already passed would disarm at zero: ring at once instead.
    const std::int64_t at = std::max<std::int64_t>(*ns, 1);
    when.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
  }
  alarm.armed = timerfd_settime(alarm.fd, flags, &when, nullptr) == 0 ? ns : std::nullopt;
}

void TimerFdAlarms::arm(std::optional<std::int64_t> steadyMs,
                        std::optional<std::int64_t> wallMsOfDay, std::int64_t wallInMs) {
  set(steady_, steadyMs ? std::optional(*steadyMs * kNsPerMs) : std::nullopt, TFD_TIMER_ABSTIME);
  std::optional<std::int64_t> wallNs;
  if (wallMsOfDay) {
    // The local time of day differs from the system's count by whole seconds (the time
    // zone), so the instant keeps its place in the second exactly.
    const std::int64_t within = *wallMsOfDay % kMsPerSecond;
    const double roughMs = static_cast<double>(nowNs(CLOCK_REALTIME)) / kNsPerMs +
                           static_cast<double>(wallInMs - within);
    const auto second = static_cast<std::int64_t>(std::llround(roughMs / kMsPerSecond));
    wallNs = (second * kMsPerSecond + within) * kNsPerMs;
  }
  set(wall_, wallNs, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
}

void TimerFdAlarms::rang(Alarm& alarm) {
  std::uint64_t expirations = 0;
  // ECANCELED: the wall clock was set. EAGAIN: already read. Either way, ask the plan.
  [[maybe_unused]] const ssize_t read = ::read(alarm.fd, &expirations, sizeof expirations);
  alarm.armed.reset();
  if (ring_) ring_();
}

}  // namespace window
