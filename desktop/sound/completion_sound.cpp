/*
 * Finds a driver that plays a stroke and, on that driver, an event it has a sound for. play()
 * walks the drivers and playOnOutput() the events; both places are kept between strokes, so the
 * next stroke begins where the last one succeeded.
 */
#include "desktop/sound/completion_sound.h"

#include <QByteArrayView>

#include "desktop/sound/logging.h"

namespace desktop {

CompletionSound::CompletionSound(SoundDrivers& drivers, std::span<const std::string_view> order,
                                 std::span<const std::string_view> events)
    : drivers_(drivers), order_(order), events_(events), unanswered_(order.size(), false) {}

std::string_view CompletionSound::play() {
  for (std::size_t i = output_ ? current_ : 0; i < order_.size(); ++i) {
    if (unanswered_[i]) continue;
    // Only a driver kept from an earlier stroke is open already; once it is dropped, the loop
    // opens the ones after it.
    if (!output_) {
      OpenedDriver opened = drivers_.open(order_[i]);
      if (!opened.answered) leaveOut(i);
      // A driver that answered but did not open is not marked, so the next walk over the order
      // asks it again.
      if (!opened.output) continue;
      output_ = std::move(opened.output);
      current_ = i;
      event_ = 0;
    }
    const SoundStart start = playOnOutput();
    if (start == SoundStart::Playing) return order_[i];
    if (start == SoundStart::NoAnswer) {
      leaveOut(i);
    } else {
      qCWarning(lcSound).noquote()
          << "the" << QByteArrayView(order_[i]) << "driver plays nothing and is let go";
    }
    dropOutput();
  }
  return {};
}

SoundStart CompletionSound::playOnOutput() {
  // A theme without the first event keeps that answer for this driver: later strokes go
  // straight to the one it has.
  for (; event_ < events_.size(); ++event_) {
    const SoundStart start = output_->play(events_[event_]);
    if (start != SoundStart::NoSuchSound) return start;
  }
  // Also the result when the theme has none of the events: play() then lets the driver go.
  return SoundStart::Failed;
}

void CompletionSound::leaveOut(std::size_t driver) {
  unanswered_[driver] = true;
  qCWarning(lcSound).noquote()
      << "the" << QByteArrayView(order_[driver])
      << "driver did not answer in time and is left out until the next ring";
}

void CompletionSound::dropOutput() {
  output_.reset();
  event_ = 0;
}

void CompletionSound::silence() {
  if (output_) output_->silence();
}

void CompletionSound::retry() {
  // A better driver that was passed over for not answering may answer now.
  for (std::size_t i = 0; output_ && i < current_; ++i) {
    // Dropping the output ends the loop too, and the next play() starts again from the first
    // driver.
    if (unanswered_[i]) dropOutput();
  }
  unanswered_.assign(order_.size(), false);
}

}  // namespace desktop
