/*
 * Finds a driver for each stroke by walking order_ past the places marked in leftOut_. play()
 * opens a driver where needed and lets playOnOutput() look for an event it has; any failure goes
 * through leaveOut() and the walk moves on. output_, current_ and event_ describe the driver in
 * hand, so they are set together when one opens.
 */
#include "desktop/sound/completion_sound.h"

#include <QByteArrayView>

#include "desktop/sound/logging.h"

namespace desktop {

// The spans and drivers_ only refer to what the caller passed, which must outlive this object.
CompletionSound::CompletionSound(SoundDrivers& drivers, std::span<const std::string_view> order,
                                 std::span<const std::string_view> events)
    : drivers_(drivers),
      order_(order),
      events_(events),
      leftOut_(order.size(), false),
      failing_(order.size()),
      missingSaid_(order.size(), 0) {}

std::string_view CompletionSound::play() {
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (leftOut_[i]) continue;
    // A driver before the kept one is one this ring has not tried yet: it takes over
    // where it opens, and the kept one plays on where it does not.
    if (!output_ || i < current_) {
      OpenedDriver opened = drivers_.open(order_[i]);
      if (!opened.answered) {
        leaveOut(i, "did not answer in time and is left out until the next ring");
        continue;
      }
      if (!opened.output) {
        leaveOut(i,
                 opened.why.empty() ? std::string("did not open") : "did not open: " + opened.why);
        continue;
      }
      // The kept output is destroyed here. If the driver at 0 replaces the one at 1 but then
      // cannot play, dropOutput() leaves output_ null, and the driver at 1 is opened anew when i
      // reaches 1.
      output_ = std::move(opened.output);
      current_ = i;
      event_ = 0;
    }
    const SoundStarted started = playOnOutput();
    if (started.how == SoundStart::Playing) {
      plays(i);
      return order_[i];
    }
    if (started.how == SoundStart::NoAnswer) {
      leaveOut(i, "did not answer in time and is left out until the next ring");
    } else if (started.how == SoundStart::NoSuchSound) {
      leaveOut(i, "has none of the ring's sounds (or no device) and is let go");
    } else {
      leaveOut(i, "could not play" + (started.why.empty() ? std::string() : ": " + started.why) +
                      ", and is let go");
    }
    dropOutput();
  }
  return {};
}

SoundStarted CompletionSound::playOnOutput() {
  // A theme without the first event keeps that answer for this driver: later strokes go
  // straight to the one it has.
  for (; event_ < events_.size(); ++event_) {
    SoundStarted started = output_->play(events_[event_]);
    if (started.how == SoundStart::Playing) {
      // said refers to the stored count, so the loop advances it. When event 1 plays because event
      // 0 was missing, it goes from 0 to 1 and later strokes log nothing.
      for (std::size_t& said = missingSaid_[current_]; said < event_; ++said) {
        qCInfo(lcSound).noquote() << "the" << QByteArrayView(order_[current_])
                                  << "driver has no sound for" << QByteArrayView(events_[said]);
      }
    }
    if (started.how != SoundStart::NoSuchSound) return started;
  }
  return SoundStart::NoSuchSound;
}

void CompletionSound::leaveOut(std::size_t driver, const std::string& why) {
  leftOut_[driver] = true;
  fails(driver, why);
}

void CompletionSound::fails(std::size_t driver, const std::string& what) {
  // The text outlasts retry(), so a driver that fails the same way ring after ring is logged once,
  // until plays() clears it.
  if (failing_[driver] == what) return;
  failing_[driver] = what;
  qCWarning(lcSound).noquote() << "the" << QByteArrayView(order_[driver]) << "driver"
                               << QByteArrayView(what);
}

void CompletionSound::plays(std::size_t driver) {
  if (failing_[driver].empty()) return;
  failing_[driver].clear();
  qCInfo(lcSound).noquote() << "the" << QByteArrayView(order_[driver]) << "driver plays again";
}

void CompletionSound::dropOutput() {
  output_.reset();
  event_ = 0;
}

void CompletionSound::silence() {
  if (output_) output_->silence();
}

// Resets leftOut_ alone: the open output stays for the next stroke, and its place in current_ lets
// play() try the earlier drivers first.
void CompletionSound::retry() {
  leftOut_.assign(order_.size(), false);
}

}  // namespace desktop
