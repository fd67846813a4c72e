/*
 * Moves a steady and a wall clock from one armed alarm to the next: the timers arm alarms_,
 * nextWake() picks the earlier instant, and advance() brings both clocks there before it calls
 * wake().
 */
#include "tests/support/planned_time.h"

#include <algorithm>

#include "model/time_units.h"

namespace window_test {

std::int64_t PlannedTime::SetClock::wallMsOfDay() const {
  return model::withinDay(wall);
}

void PlannedTime::Alarms::arm(std::optional<std::int64_t> steadyMs,
                              std::optional<std::int64_t> wallMsOfDay, std::int64_t wallInMs) {
  // Each call replaces both alarms, so one passed as empty is disarmed. A wall alarm is kept as a
  // steady instant: wallInMs 250 at steady 500 gives 750.
  steady = steadyMs;
  wallAsSteady.reset();
  if (wallMsOfDay) wallAsSteady = clock->steady + wallInMs;
}

PlannedTime::PlannedTime(model::Form& form, window::EventGuard& guard,
                         std::int64_t wallMsOfDayAtStart)
    : clock_([wallMsOfDayAtStart] {
        SetClock clock;
        clock.wall = wallMsOfDayAtStart;
        return clock;
      }()),
      alarms_([this] {
        Alarms alarms;
        alarms.clock = &clock_;
        return alarms;
      }()),
      timers_(form, guard, clock_, alarms_, window::QtTimers::Beats::OnWallSeconds) {}

std::optional<std::int64_t> PlannedTime::nextWake() const {
  std::optional<std::int64_t> at = alarms_.steady;
  if (alarms_.wallAsSteady && (!at || *alarms_.wallAsSteady < *at)) at = alarms_.wallAsSteady;
  return at;
}

int PlannedTime::advance(std::int64_t ms) {
  const std::int64_t until = clock_.steady + ms;
  int wakes = 0;
  for (std::optional<std::int64_t> at = nextWake(); at && *at <= until; at = nextWake()) {
    // An alarm already past gives a step of 0, so the clocks never go back.
    const std::int64_t step = std::max<std::int64_t>(*at - clock_.steady, 0);
    clock_.steady += step;
    clock_.wall += step;
    timers_.wake();
    ++wakes;
  }
  // The remainder is taken from the old steady value, so wall must move first.
  clock_.wall += until - clock_.steady;
  clock_.steady = until;
  return wakes;
}

}  // namespace window_test
