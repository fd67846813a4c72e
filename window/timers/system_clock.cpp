#include "window/timers/system_clock.h"

#include <cstdint>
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

// CLOCK_BOOTTIME less CLOCK_MONOTONIC: the boot clock is read between two reads of the
// monotonic one, and of three tries the closest pair is kept, so that a thread held up
// between its reads on a busy machine is not taken for a sleeping one.
std::int64_t partedNs() {
  std::int64_t parted = 0;
  std::int64_t closest = INT64_MAX;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::int64_t before = nanoseconds(CLOCK_MONOTONIC);
    const std::int64_t boot = nanoseconds(CLOCK_BOOTTIME);
    const std::int64_t after = nanoseconds(CLOCK_MONOTONIC);
    if (after - before < closest) {
      closest = after - before;
      parted = boot - before / 2 - after / 2;
    }
  }
  return parted;
}

// A suspend and resume take seconds. Less growth than this is the reads' own error, so the
// count moves only by more, and never back and forth.
constexpr std::int64_t kLeastSleepNs = 100 * kNsPerMs;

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
  const std::int64_t parted = partedNs();
  if (parted - countedNs_ >= kLeastSleepNs) countedNs_ = parted;
  return (countedNs_ - startNs_) / kNsPerMs;
}

}  // namespace window
