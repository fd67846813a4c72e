/*
 * Keeps the next stroke and the end of a ring as times, and strikes or silences the bell as
 * advance() reaches them.
 */
#include "desktop/sound/ring_schedule.h"

#include <algorithm>

namespace desktop {

void RingSchedule::start(Time now) {
  ringing_ = true;
  nextStroke_ = now + kRingPeriod;
  end_ = now + kRingLength;
  bell_.startRinging();
}

void RingSchedule::silence() {
  if (!ringing_) return;
  ringing_ = false;
  bell_.silence();
}

void RingSchedule::advance(Time now) {
  if (!ringing_) return;
  // The end goes first: at 60 s a stroke is due too, so the last one falls at 57 s.
  if (now >= end_) {
    ringing_ = false;
    bell_.silence();
    return;
  }
  if (now < nextStroke_) return;
  bell_.ringAgain();
  while (nextStroke_ <= now) nextStroke_ += kRingPeriod;
}

std::optional<RingSchedule::Time> RingSchedule::nextChange() const {
  if (!ringing_) return std::nullopt;
  return std::min(nextStroke_, end_);
}

}  // namespace desktop
