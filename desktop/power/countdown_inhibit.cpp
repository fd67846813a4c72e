/*
 * Turns countdown events into alternating inhibit() and release() calls, with holding_ recording
 * which came last.
 */
#include "desktop/power/countdown_inhibit.h"

namespace desktop {

CountdownInhibit::CountdownInhibit(core::CountdownWatch& countdown, SuspendInhibitor& inhibitor)
    : countdown_(countdown), inhibitor_(inhibitor) {
  countdown_.addObserver(*this);
}

CountdownInhibit::~CountdownInhibit() {
  countdown_.removeObserver(*this);
}

void CountdownInhibit::countdownStarted(const core::Countdown&) {
  if (holding_) return;
  holding_ = true;
  inhibitor_.inhibit();
}

void CountdownInhibit::completed(const core::Completion&) {
  release();
}

void CountdownInhibit::stopped() {
  release();
}

void CountdownInhibit::release() {
  // A stop after a completion finds nothing held, so the inhibitor gets no second release().
  if (!holding_) return;
  holding_ = false;
  inhibitor_.release();
}

}  // namespace desktop
