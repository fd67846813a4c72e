#pragma once

#include <cstdint>
#include <optional>

#include "desktop/taskbar/taskbar_entry.h"

namespace desktop {

// The rules a dock hears, whichever timer sends and whatever its peers tell it: a progress
// step no sooner than 800 ms after the last message, any other change no sooner than a
// quarter of a second after it, and never the state the entry was last given. A state
// that comes too soon waits, and only the newest of those waiting goes: a flood of
// changes reaches the dock as four messages a second at most.
class EntryPacing {
 public:
  // When `wanted` may go out, at the steady instant `nowMs` or later; none where the entry
  // shows it already.
  std::optional<std::int64_t> dueAt(const TaskbarState& wanted, std::int64_t nowMs) const;
  void sent(const TaskbarState& state, std::int64_t nowMs);
  // The entry was given something by another timer: the next state goes out whatever it
  // is. Until then, the entry is taken to show nothing.
  void forget() { last_.reset(); }
  // What this timer gave the entry last, if it knows.
  const std::optional<TaskbarState>& last() const { return last_; }

 private:
  std::optional<TaskbarState> last_ = TaskbarState{};
  std::int64_t lastAtMs_ = INT64_MIN / 2;
};

}  // namespace desktop
