#pragma once

#include <chrono>
#include <optional>

namespace desktop {

// What rings: the completion sound, off the window's thread.
class Bell {
 public:
  virtual ~Bell() = default;
  // The first stroke of a ring.
  virtual void startRinging() = 0;
  // Another stroke, in place of the one still sounding.
  virtual void ringAgain() = 0;
  // Ends the stroke that sounds.
  virtual void silence() = 0;
};

// A stroke every three seconds: the alarm clock's sound beeps twice a second and falls
// quiet just before each whole second, so a stroke cut after three seconds ends in a pause
// and the next one carries on the beat. Twenty strokes in a minute.
inline constexpr std::chrono::milliseconds kRingPeriod{3000};
// Someone who has not come in a minute is not in earshot.
inline constexpr std::chrono::milliseconds kRingLength{60'000};

// When the bell rings after a completion: at once, then every kRingPeriod until someone
// acknowledges it, and for no longer than kRingLength after the completion. A completion
// while it rings starts the minute afresh. Time is a steady clock's, handed in.
class RingSchedule {
 public:
  using Time = std::chrono::milliseconds;

  explicit RingSchedule(Bell& bell) : bell_(bell) {}

  void start(Time now);
  // Silences the bell where it rings; nothing otherwise.
  void silence();
  // Strikes the bell or silences it where `now` has reached the next change. A late call
  // strikes once, not once for each period it missed; one past the minute only silences.
  void advance(Time now);
  // When advance() has something to do next, while the bell rings.
  std::optional<Time> nextChange() const;
  bool ringing() const { return ringing_; }

 private:
  Bell& bell_;
  bool ringing_ = false;
  Time nextStroke_{};
  Time end_{};
};

}  // namespace desktop
