#pragma once

#include <cstdint>

namespace desktop {

// A following timer's side of the shared entry: when to hand its own state to the leader
// (the timer that sends for all), and when to send it to the dock itself because the
// leader does not answer. One call at a time is out; changes meanwhile wait for its end
// and go as one, with the state as it is then.
//
// The leader needs each change of a follower's countdown (start, end, STOP, urgency, its
// end moved), but its progress steps only while that progress is the one shown: the
// leader says so in its answers, or asks for them when it comes to show it. A follower
// that has had no answer within a second sends its own state to the dock, and goes on
// telling the leader each change, until an answer comes.
class LeaderLink {
 public:
  // Each returns whether to tell the leader this timer's state now.

  // This timer's state changed; `stepOnly`: only its progress, by a step.
  bool changed(bool stepOnly);
  // The leader answered a call, and wants this timer's steps or not.
  bool answered(bool wantsSteps);
  // A call had no answer in time, or failed.
  bool unanswered();
  // The leader asks for this timer's steps, at the steady instant `nowMs`. Taken once a
  // second at most, so that no one can make this timer call in a loop.
  bool asked(std::int64_t nowMs);
  // Another timer leads now; it knows nothing of this one. `showsSomething`: this timer's
  // state is more than an empty entry. Only the bus says so, as a leader ends.
  bool leaderChanged(bool showsSomething);

  // Whether this timer sends its own state to the dock.
  bool alone() const { return alone_; }

 private:
  bool call();
  bool unprompted(std::int64_t nowMs);

  bool calling_ = false;
  bool waiting_ = false;  // a change to tell once the call is over
  bool wantsSteps_ = false;
  bool alone_ = false;
  std::int64_t lastUnpromptedMs_ = INT64_MIN / 2;
};

}  // namespace desktop
