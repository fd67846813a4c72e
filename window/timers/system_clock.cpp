#include "window/timers/system_clock.h"

#include <ctime>

namespace window {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;

std::int64_t milliseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kMsPerSecond + time.tv_nsec / 1'000'000;
}

}  // namespace

std::int64_t SystemClock::wallMsOfDay() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) is folded into the last second of the day's minute.
  const int second = local.tm_sec < 60 ? local.tm_sec : 59;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + second) * kMsPerSecond +
         now.tv_nsec / 1'000'000;
}

std::int64_t SystemClock::steadyMs() const {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return milliseconds(now);
}

}  // namespace window
