#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// A countdown as it stands: the bars' duration it counts down from, the whole seconds it
// still shows, and the steady instant (the form's steady clock, in ms) at which it reads
// "00:00:00". Moving a bar while it runs changes its length and its end.
struct Countdown {
  std::int64_t lengthSeconds = 0;
  std::int64_t secondsLeft = 0;
  std::int64_t endsAtSteadyMs = 0;
  bool operator==(const Countdown&) const = default;
};

// The end of a countdown that ran out. The message is the one the window shows.
struct Completion {
  bool afterEgg = false;  // started by an egg preset: the chick hatches
  std::u16string_view message;
};

// What happens to the countdown, for everything outside the logic. Each countdown is
// started once and then either completed or stopped; a start while one runs (an egg
// preset pressed while counting) replaces it with no stop between. Every call comes
// within the form's event that caused it. Each does nothing unless overridden: a service
// hears only what it needs.
class CountdownEvents {
 public:
  virtual void countdownStarted(const Countdown&) {}
  // The countdown shows a new number of seconds left: a second passed, or a bar moved.
  // Its last second ends in completed(), not here.
  virtual void secondPassed(const Countdown&) {}
  virtual void completed(const Completion&) {}
  // STOP ended the countdown before its end.
  virtual void stopped() {}

 protected:
  ~CountdownEvents() = default;
};

}  // namespace core
