#pragma once

#include <cstdint>

namespace model {

// The units the clocks count in, and the system's clocks in nanoseconds.
inline constexpr std::int64_t kMsPerSecond = 1000;
inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr std::int64_t kMsPerDay = kSecondsPerDay * kMsPerSecond;
inline constexpr std::int64_t kNsPerMs = 1'000'000;

// `ms` moved by whole days into [0, kMsPerDay): a time of day from a count that may run
// before midnight or past it, or how far ahead one time of day lies from another.
constexpr std::int64_t withinDay(std::int64_t ms) {
  return (ms % kMsPerDay + kMsPerDay) % kMsPerDay;
}

}  // namespace model
