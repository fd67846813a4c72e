#pragma once

#include <cstdint>
#include <optional>

namespace window {

// Where a runtime's timers sleep between planned wakes: one alarm on the steady clock, one
// on the wall clock. Arming replaces what was armed before; an empty instant disarms.
class WakeAlarms {
 public:
  virtual ~WakeAlarms() = default;
  // `steadyMs` is read on the steady clock of the runtime's model::Clock. The wall instant
  // is the wall clock's `wallMsOfDay`, `wallInMs` from now as the clocks read now.
  virtual void arm(std::optional<std::int64_t> steadyMs, std::optional<std::int64_t> wallMsOfDay,
                   std::int64_t wallInMs) = 0;
};

}  // namespace window
