#include "window/timers/timerfd_alarms.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "window/timers/logging.h"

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

TimerFdCalls systemTimerFdCalls() {
  return {&timerfd_create, &timerfd_settime};
}

TimerFdAlarms::TimerFdAlarms(std::function<void()> ring, TimerFdCalls calls)
    : ring_(std::move(ring)), calls_(calls) {
  open(steady_);
  open(wall_);
}

TimerFdAlarms::~TimerFdAlarms() {
  for (Alarm* alarm : {&steady_, &wall_}) {
    alarm->notifier.reset();
    if (alarm->fd >= 0) ::close(alarm->fd);
  }
}

void TimerFdAlarms::open(Alarm& alarm) {
  alarm.fd = calls_.create(alarm.clock, TFD_NONBLOCK | TFD_CLOEXEC);
  if (alarm.fd < 0) {
    fallBack(alarm, "timerfd_create");
    return;
  }
  alarm.notifier = std::make_unique<QSocketNotifier>(alarm.fd, QSocketNotifier::Read);
  QObject::connect(alarm.notifier.get(), &QSocketNotifier::activated,
                   [this, &alarm] { rang(alarm); });
}

void TimerFdAlarms::fallBack(Alarm& alarm, const char* call) {
  qCWarning(lcTimers, "%s failed for the %s alarm (%s): a Qt timer keeps time in its place", call,
            alarm.name, std::strerror(errno));
  alarm.notifier.reset();
  if (alarm.fd >= 0) ::close(alarm.fd);
  alarm.fd = -1;
  alarm.armed.reset();
  alarm.fallback = std::make_unique<QTimer>();
  alarm.fallback->setSingleShot(true);
  alarm.fallback->setTimerType(Qt::PreciseTimer);
  QObject::connect(alarm.fallback.get(), &QTimer::timeout, [this, &alarm] { rang(alarm); });
}

void TimerFdAlarms::set(Alarm& alarm, std::optional<std::int64_t> ns, int flags) {
  if (ns == alarm.armed) return;
  if (alarm.fd >= 0) {
    itimerspec when{};
    if (ns) {
      // An instant already passed would disarm at zero: ring at once instead.
      const std::int64_t at = std::max<std::int64_t>(*ns, 1);
      when.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
      when.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    }
    if (calls_.settime(alarm.fd, flags, &when, nullptr) == 0) {
      alarm.armed = ns;
      return;
    }
    fallBack(alarm, "timerfd_settime");
  }
  alarm.armed = ns;
  if (!ns) {
    alarm.fallback->stop();
    return;
  }
  // Rounded up: a Qt timer counts whole milliseconds, and an early ring finds nothing due.
  const std::int64_t inNs = std::max<std::int64_t>(*ns - nowNs(alarm.clock), 0);
  const std::int64_t inMs =
      std::min<std::int64_t>((inNs + kNsPerMs - 1) / kNsPerMs, std::numeric_limits<int>::max());
  alarm.fallback->start(static_cast<int>(inMs));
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
  if (alarm.fd >= 0) {
    std::uint64_t expirations = 0;
    // ECANCELED: the wall clock was set. EAGAIN: already read. Either way, ask the plan.
    [[maybe_unused]] const ssize_t read = ::read(alarm.fd, &expirations, sizeof expirations);
  }
  alarm.armed.reset();
  if (ring_) ring_();
}

}  // namespace window
