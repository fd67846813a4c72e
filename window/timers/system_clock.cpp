#include "window/timers/system_clock.h"

#include <ctime>

#include "model/time_units.h"

namespace window {
namespace {

using model::kMsPerSecond;
using model::kNsPerMs;

std::int64_t milliseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kMsPerSecond + time.tv_nsec / kNsPerMs;
}

std::int64_t nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kMsPerSecond * kNsPerMs + now.tv_nsec;
}

// CLOCK_BOOTTIME less CLOCK_MONOTONIC, read as nearly at one instant as two reads allow.
std::int64_t partedNs() {
  const std::int64_t before = nanoseconds(CLOCK_MONOTONIC);
  const std::int64_t boot = nanoseconds(CLOCK_BOOTTIME);
  const std::int64_t after = nanoseconds(CLOCK_MONOTONIC);
  return boot - before / 2 - after / 2;
}

}  // namespace

SystemClock::SystemClock() : startNs_(partedNs()), countedNs_(startNs_) {}

std::int64_t SystemClock::wallMsOfDay() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) is folded into the last second of the day's minute.
  const int second = local.tm_sec < 60 ? local.tm_sec : 59;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + second) * kMsPerSecond +
         now.tv_nsec / kNsPerMs;
}

std::int64_t SystemClock::steadyMs() const {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return milliseconds(now);
}

std::int64_t SystemClock::suspendedMs() const {
  // Two reads differ by some nanoseconds either way: only a whole millisecond more is sleep,
  // so the count never turns back and forth at a millisecond's edge.
  const std::int64_t parted = partedNs();
  if (parted - countedNs_ >= kNsPerMs) countedNs_ += (parted - countedNs_) / kNsPerMs * kNsPerMs;
  return (countedNs_ - startNs_) / kNsPerMs;
}

}  // namespace window
