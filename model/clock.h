#pragma once

#include <cstdint>

namespace model {

// The time sources a runtime offers the form. Both are in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time of day, in [0, 86'400'000). It may jump when the clock is set.
  virtual std::int64_t wallMsOfDay() const = 0;
  // A count that never goes back, runs on through suspend and ignores wall-clock changes.
  virtual std::int64_t steadyMs() const = 0;
  // How much of the steady count the machine has spent suspended: it grows only while the
  // machine sleeps. A clock that cannot tell stays at zero.
  virtual std::int64_t suspendedMs() const { return 0; }
};

}  // namespace model
