#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/scenario/scenario.h"

namespace wake_test {

// One property change of a run: what caused it (Load, a timer's tick, or the user's action
// on a line of the scenario), the trace line's text without its time, and the virtual
// instant.
struct Change {
  std::string source;
  std::string text;
  std::int64_t at;
};

struct Run {
  std::vector<Change> changes;
  std::vector<std::int64_t> wakes;  // the instants the runtime woke at to tick
  std::map<std::string, std::vector<std::int64_t>> ticks;  // each timer's tick instants
  std::vector<std::int64_t> actions;  // instants of clicks, scrolls, clock steps, sleeps
  bool failed = false;                // a run-time error ended it
};

// The reference: the headless runtime, each timer ticking at its interval.
Run runEveryInterval(const scenario::Scenario& scenario);

// The same scenario with the runtime asleep except where the wake plan says a tick could
// change something, as the window on screen runs: its alarms ring where the window's do,
// and its timers hear of a suspend from the clock, as the window's do.
Run runPlanned(const scenario::Scenario& scenario);

}  // namespace wake_test
