#pragma once

#include "model/clock.h"

namespace window {

// The machine's clocks: the local time of day from the system's wall clock and time zone,
// and a steady count that goes on through suspend (CLOCK_BOOTTIME). CLOCK_MONOTONIC stops
// while the machine sleeps, so the two part by the time spent suspended.
class SystemClock final : public model::Clock {
 public:
  SystemClock();
  std::int64_t wallMsOfDay() const override;
  std::int64_t steadyMs() const override;
  std::int64_t suspendedMs() const override;

 private:
  std::int64_t startNs_;            // how far the clocks had parted when this one was made
  mutable std::int64_t countedNs_;  // how far they had parted after the last sleep counted
};

}  // namespace window
