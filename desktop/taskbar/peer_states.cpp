/*
 * Holds the last state taken from each peer and merges them with the leader's own on request. A
 * call must pass the checks on time and form and then the answer budget before it changes the map.
 * The queries judge stored states afresh at their own `nowMs`, so a countdown long run out stops
 * counting though its entry stays until forget().
 */
#include "desktop/taskbar/peer_states.h"

#include <algorithm>
#include <vector>

namespace desktop {
namespace {

// A caller gives up on its call after this long (shared_taskbar_entry.cpp).
constexpr std::int64_t kFreshForMs = 1000;
// Steady clocks of one machine agree; a little room for the order of two readings.
constexpr std::int64_t kAheadMs = 100;

}  // namespace

bool PeerStates::answerAllowed(std::int64_t nowMs) {
  if (nowMs > refilledAtMs_) {
    // Fractions carry over between calls: an empty bucket holds 250 * 4 / 1000 = 1 answer after
    // 250 ms.
    answers_ = std::min(kAnswerBurst, answers_ + static_cast<double>(nowMs - refilledAtMs_) *
                                                     kAnswersPerSecond / 1000.0);
    refilledAtMs_ = nowMs;
  }
  if (answers_ < 1.0) return false;
  answers_ -= 1.0;
  return true;
}

PeerStates::Taken PeerStates::take(const QString& peer, const TimerState& state,
                                   std::int64_t toldAtMs, std::int64_t nowMs) {
  if (toldAtMs > nowMs + kAheadMs) return Taken::Refused;
  const bool stale = nowMs - toldAtMs > kFreshForMs;
  const auto known = peers_.find(peer);
  const bool good = wellFormed(state, nowMs);
  // Tested before answerAllowed(), so strangers turned away here use up none of the known peers'
  // answers.
  if (known == peers_.end() && (stale || !good || peers_.size() >= kMostPeers)) {
    return Taken::Refused;
  }
  if (!answerAllowed(nowMs)) return Taken::Refused;
  if (stale) return Taken::Stale;
  const TimerState taken = good ? state : TimerState{};
  if (known != peers_.end()) {
    known->second = taken;
    return Taken::Known;
  }
  peers_.emplace(peer, taken);
  return Taken::New;
}

bool PeerStates::forget(const QString& peer) {
  return peers_.erase(peer) != 0;
}

TaskbarState PeerStates::shared(const TimerState& own, std::int64_t nowMs) const {
  // Own state goes first: it wins a tie, and shownPeer() reads index 0 as this timer.
  std::vector<TimerState> all{own};
  for (const auto& [name, state] : peers_) all.push_back(state);
  return sharedState(all, nowMs);
}

std::optional<QString> PeerStates::shownPeer(const TimerState& own, std::int64_t nowMs) const {
  std::vector<TimerState> all{own};
  // Runs parallel to `all`; the null stands for this timer and is never dereferenced, since index
  // 0 returns early.
  std::vector<const QString*> names{nullptr};
  for (const auto& [name, state] : peers_) {
    all.push_back(state);
    names.push_back(&name);
  }
  const auto shown = shownProgress(all, nowMs);
  if (!shown || *shown == 0) return std::nullopt;
  return *names[*shown];
}

bool PeerStates::anyShows(std::int64_t nowMs) const {
  return std::any_of(peers_.begin(), peers_.end(), [nowMs](const auto& peer) {
    const TaskbarState& shown = peer.second.shown;
    return wellFormed(peer.second, nowMs) && (shown.progressVisible || shown.urgent);
  });
}

}  // namespace desktop
