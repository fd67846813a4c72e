/*
 * Drives the schedule with a one-shot timer: each wake-up advances the schedule and arms the timer
 * for its next change, until the ring ends and nothing is armed.
 */
#include "desktop/sound/ring_timer.h"

#include <algorithm>
#include <chrono>

namespace desktop {
namespace {

RingSchedule::Time now() {
  return std::chrono::duration_cast<RingSchedule::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

RingTimer::RingTimer(Bell& bell) : schedule_(bell) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);  // strokes keep their beat to the millisecond
  QObject::connect(&timer_, &QTimer::timeout, [this] { wake(); });
}

void RingTimer::start() {
  schedule_.start(now());
  arm();
}

void RingTimer::silence() {
  schedule_.silence();
  timer_.stop();
}

void RingTimer::wake() {
  schedule_.advance(now());
  arm();
}

void RingTimer::arm() {
  const auto next = schedule_.nextChange();
  if (!next) return;
  // A change already past would give a negative wait; zero makes the timer fire as soon as the
  // event loop runs.
  timer_.start(std::max(*next - now(), RingSchedule::Time{0}));
}

}  // namespace desktop
