#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

#include "desktop/taskbar/shared_state.h"

namespace desktop {

// What the leading timer has heard from the others, by their unique bus names, and
// whether it answers: a bounded number of peers, answered at a bounded rate, each state
// taken only when it is fresh and well formed. Whatever a peer sends, the leader's memory
// and messages stay within these bounds.
class PeerStates {
 public:
  static constexpr std::size_t kMostPeers = 64;

  enum class Taken {
    Refused,  // no answer: over the rate, too many peers, stale or never well formed
    Known,    // the state of a peer already heard from
    New,      // a peer heard from for the first time
    Stale,    // a known peer's state older than its caller waits for an answer
  };

  // `peer` told `state` at the steady instant `toldAtMs`; now is `nowMs`. A stale state is
  // not taken: its caller gave up waiting and shows its own state meanwhile (this timer was
  // stopped or stuck), and only a fresh one from it tells what it shows now. A known peer's
  // state that is not well formed is taken as showing nothing.
  Taken take(const QString& peer, const TimerState& state, std::int64_t toldAtMs,
             std::int64_t nowMs);
  // The peer left the bus; whether it was known.
  bool forget(const QString& peer);

  // The entry's state for `own` and every peer at `nowMs`.
  TaskbarState shared(const TimerState& own, std::int64_t nowMs) const;
  // The peer whose progress the entry shows, if it is a peer's.
  std::optional<QString> shownPeer(const TimerState& own, std::int64_t nowMs) const;
  // Whether any peer's state shows something: then a peer takes over when this timer ends.
  bool anyShows(std::int64_t nowMs) const;

 private:
  bool answerAllowed(std::int64_t nowMs);

  std::map<QString, TimerState> peers_;
  // A bucket of answers, refilled over time: a burst for every timer telling a new leader
  // at once, then a few a second, more than the timers' changes need.
  double answers_ = kAnswerBurst;
  std::int64_t refilledAtMs_ = 0;
  static constexpr double kAnswerBurst = 32;
  static constexpr double kAnswersPerSecond = 4;
};

}  // namespace desktop
