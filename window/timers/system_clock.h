#pragma once

#include "model/clock.h"

namespace window {

// The machine's clocks: the local time of day from the system's wall clock and time zone,
// and a steady count that goes on through suspend (CLOCK_BOOTTIME).
class SystemClock final : public model::Clock {
 public:
  std::int64_t wallMsOfDay() const override;
  std::int64_t steadyMs() const override;
};

}  // namespace window
