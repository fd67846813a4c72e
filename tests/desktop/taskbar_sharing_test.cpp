// The decisions of timers sharing one taskbar entry, on injected time and without a bus:
// what the dock is sent and when, what the leader takes from its peers and answers, and
// when a follower tells the leader or shows its own state.

#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <vector>

#include "desktop/taskbar/entry_pacing.h"
#include "desktop/taskbar/leader_link.h"
#include "desktop/taskbar/peer_states.h"

namespace desktop_test {
namespace {

using desktop::EntryPacing;
using desktop::LeaderLink;
using desktop::PeerStates;
using desktop::TaskbarState;
using desktop::TimerState;
using Taken = PeerStates::Taken;

constexpr std::int64_t kNow = 5'000'000;
constexpr TaskbarState running(double progress, bool urgent = false) {
  return {.progress = progress, .progressVisible = true, .urgent = urgent};
}
constexpr TaskbarState kUrgent{.progress = 1.0, .urgent = true};
constexpr TimerState counting(double progress, std::int64_t endsIn) {
  return {.shown = running(progress), .endsAtSteadyMs = kNow + endsIn};
}

// Offers each state at its time, as the entry would, and records what goes out and when:
// a state that must wait goes out at its due time unless a newer one comes first.
struct Offer {
  std::int64_t atMs;
  TaskbarState state;
};
struct Sent {
  std::int64_t atMs;
  TaskbarState state;
  bool operator==(const Sent&) const = default;
};
std::vector<Sent> pace(EntryPacing& pacing, const std::vector<Offer>& offers,
                       std::int64_t untilMs) {
  std::vector<Sent> sent;
  std::optional<Offer> waiting;
  auto sendDue = [&](std::int64_t beforeMs) {
    if (!waiting) return;
    const auto due = pacing.dueAt(waiting->state, waiting->atMs);
    if (!due) {
      waiting.reset();
    } else if (*due < beforeMs) {
      pacing.sent(waiting->state, *due);
      sent.push_back({*due, waiting->state});
      waiting.reset();
    }
  };
  for (const Offer& offer : offers) {
    sendDue(offer.atMs + 1);
    waiting = offer;
    sendDue(offer.atMs + 1);
  }
  sendDue(untilMs);
  return sent;
}

TEST(EntryPacing, TheDockHearsOneTimersRules) {
  struct Case {
    const char* name;
    std::vector<Offer> offers;
    std::vector<Sent> sent;
  };
  const Case cases[] = {
      {"nothing to show at first", {{0, {}}}, {}},
      {"a start at once, steps 800 ms apart",
       {{0, running(0)}, {1000, running(0.1)}, {1800, running(0.2)}},
       {{0, running(0)}, {1000, running(0.1)}, {1800, running(0.2)}}},
      {"a step too soon waits for its time, and the newest goes",
       {{0, running(0)}, {300, running(0.1)}, {500, running(0.2)}},
       {{0, running(0)}, {800, running(0.2)}}},
      {"a completion after a step goes at once",
       {{0, running(0.5)}, {300, kUrgent}},
       {{0, running(0.5)}, {300, kUrgent}}},
      {"changes a quarter of a second apart at least",
       {{0, running(0.5)}, {100, kUrgent}, {120, {}}},
       {{0, running(0.5)}, {250, {}}}},
      {"nothing repeated", {{0, kUrgent}, {1000, kUrgent}, {5000, kUrgent}}, {{0, kUrgent}}},
      {"a change undone before its time sends nothing",
       {{0, kUrgent}, {2000, {}}, {2100, {}}, {2150, kUrgent}},
       {{0, kUrgent}, {2000, {}}, {2250, kUrgent}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryPacing pacing;
    EXPECT_EQ(pace(pacing, c.offers, 100'000), c.sent);
  }
}

// Whatever peers make the leader want, four messages a second at most reach the dock.
TEST(EntryPacing, AFloodOfChangesIsFourASecond) {
  EntryPacing pacing;
  std::vector<Offer> flood;
  for (std::int64_t ms = 0; ms < 10'000; ms += 1) {
    flood.push_back({ms, ms % 2 == 0 ? running(0.5) : TaskbarState{}});
  }
  const std::vector<Sent> sent = pace(pacing, flood, 20'000);
  EXPECT_LE(sent.size(), 41u);
  for (std::size_t i = 1; i < sent.size(); ++i) {
    EXPECT_GE(sent[i].atMs - sent[i - 1].atMs, 250);
    EXPECT_NE(sent[i].state, sent[i - 1].state);
  }
}

TEST(EntryPacing, ATimerTakingOverSendsWhatItShows) {
  EntryPacing pacing;
  EXPECT_EQ(pacing.dueAt({}, kNow), std::nullopt);
  pacing.forget();  // another timer showed something there
  EXPECT_EQ(pacing.dueAt({}, kNow), kNow);
}

TEST(PeerStates, TakesOnlyFreshWellFormedStatesOfABoundedNumberOfPeers) {
  PeerStates peers;
  const QString peer = QStringLiteral(":1.7");
  const TimerState own{};
  EXPECT_EQ(peers.take(peer, counting(0.5, 10'000), kNow, kNow), Taken::New);
  EXPECT_EQ(peers.shared(own, kNow), running(0.5));
  EXPECT_EQ(peers.take(peer, counting(0.6, 10'000), kNow - 400, kNow), Taken::Known);
  EXPECT_EQ(peers.shared(own, kNow), running(0.6));
  // Told over a second ago: its caller gave up on it and shows its own state.
  EXPECT_EQ(peers.take(peer, counting(0.1, 10'000), kNow - 1500, kNow), Taken::Stale);
  EXPECT_EQ(peers.take(QStringLiteral(":1.8"), counting(0.1, 10'000), kNow - 1500, kNow),
            Taken::Refused);
  EXPECT_EQ(peers.take(peer, counting(0.1, 10'000), kNow + 60'000, kNow), Taken::Refused);
  EXPECT_EQ(peers.shared(own, kNow), running(0.6));
  // A known peer gone wrong shows nothing; an unknown one is not even heard.
  const TimerState broken = counting(std::numeric_limits<double>::quiet_NaN(), 10'000);
  EXPECT_EQ(peers.take(peer, broken, kNow, kNow), Taken::Known);
  EXPECT_EQ(peers.shared(own, kNow), TaskbarState{});
  EXPECT_FALSE(peers.anyShows(kNow));
  EXPECT_EQ(peers.take(QStringLiteral(":1.8"), broken, kNow, kNow), Taken::Refused);

  PeerStates many;
  std::int64_t now = kNow;
  for (std::size_t i = 0; i < PeerStates::kMostPeers; ++i, now += 1000) {
    ASSERT_EQ(
        many.take(QStringLiteral(":2.%1").arg(i), counting(0.1, now - kNow + 10'000), now, now),
        Taken::New);
  }
  const TimerState late = counting(0.1, now - kNow + 10'000);
  EXPECT_EQ(many.take(QStringLiteral(":3.1"), late, now, now), Taken::Refused);
  EXPECT_TRUE(many.forget(QStringLiteral(":2.0")));
  EXPECT_FALSE(many.forget(QStringLiteral(":2.0")));
  EXPECT_EQ(many.take(QStringLiteral(":3.1"), late, now, now), Taken::New);
}

TEST(PeerStates, AnswersABurstThenAFewASecond) {
  PeerStates peers;
  const QString peer = QStringLiteral(":1.7");
  int answered = 0;
  // 200,000 calls over 10 s.
  for (std::int64_t i = 0; i < 200'000; ++i) {
    const std::int64_t now = kNow + i / 20;
    if (peers.take(peer, counting(0.5, 60'000), now, now) != Taken::Refused) ++answered;
  }
  EXPECT_GE(answered, 32 + 39);
  EXPECT_LE(answered, 32 + 41);
}

TEST(PeerStates, TheLeaderShowsTheProgressOfThePeerThatEndsFirst) {
  PeerStates peers;
  const QString first = QStringLiteral(":1.7");
  const QString second = QStringLiteral(":1.9");
  const TimerState own = counting(0.2, 30'000);
  EXPECT_EQ(peers.shownPeer(own, kNow), std::nullopt);
  peers.take(first, counting(0.7, 60'000), kNow, kNow);
  EXPECT_EQ(peers.shownPeer(own, kNow), std::nullopt);  // its own ends first
  peers.take(second, counting(0.4, 20'000), kNow, kNow);
  EXPECT_EQ(peers.shownPeer(own, kNow), second);
  EXPECT_EQ(peers.shared(own, kNow), running(0.4));
  peers.take(second, {.shown = kUrgent}, kNow, kNow);
  EXPECT_EQ(peers.shownPeer(own, kNow), std::nullopt);
  EXPECT_EQ(peers.shared(own, kNow), running(0.2, /*urgent=*/true));
  EXPECT_EQ(peers.shownPeer({}, kNow), first);
  EXPECT_TRUE(peers.anyShows(kNow));
}

TEST(LeaderLink, OneCallAtATimeWithWhatChangedMeanwhile) {
  LeaderLink link;
  EXPECT_TRUE(link.changed(/*stepOnly=*/false));  // a start
  EXPECT_FALSE(link.changed(false));              // waits for the call's end
  EXPECT_FALSE(link.changed(false));
  EXPECT_TRUE(link.answered(/*wantsSteps=*/false));  // the two as one, as they are now
  EXPECT_FALSE(link.answered(false));
  // Steps go to the leader only while it shows this timer's progress.
  EXPECT_FALSE(link.changed(/*stepOnly=*/true));
  EXPECT_TRUE(link.asked(kNow));
  EXPECT_FALSE(link.answered(false));
  EXPECT_FALSE(link.changed(true));
  EXPECT_TRUE(link.asked(kNow + 2000));
  EXPECT_FALSE(link.answered(/*wantsSteps=*/true));
  EXPECT_TRUE(link.changed(true));
  EXPECT_FALSE(link.alone());
}

TEST(LeaderLink, AFollowerShowsItsOwnStateUntilTheLeaderAnswersAgain) {
  LeaderLink link;
  EXPECT_TRUE(link.changed(false));
  EXPECT_FALSE(link.changed(true));
  // No answer within a second: this timer sends its own state to the dock.
  EXPECT_FALSE(link.unanswered());
  EXPECT_TRUE(link.alone());
  // Each change then asks the leader whether it is back, one call at a time.
  EXPECT_TRUE(link.changed(true));
  EXPECT_FALSE(link.changed(true));
  EXPECT_FALSE(link.changed(true));
  EXPECT_TRUE(link.unanswered());  // one call for the two steps
  EXPECT_TRUE(link.alone());
  EXPECT_FALSE(link.answered(false));
  EXPECT_FALSE(link.alone());
  EXPECT_FALSE(link.changed(true));
}

TEST(LeaderLink, ANewLeaderHearsOfTimersThatShowSomething) {
  LeaderLink idle;
  EXPECT_FALSE(idle.leaderChanged(/*showsSomething=*/false));
  LeaderLink counting;
  EXPECT_TRUE(counting.leaderChanged(/*showsSomething=*/true));
  EXPECT_FALSE(counting.answered(/*wantsSteps=*/true));
  EXPECT_TRUE(counting.changed(/*stepOnly=*/true));
  EXPECT_FALSE(counting.answered(true));
  // The new leader knows nothing of what the one before wanted.
  EXPECT_TRUE(counting.leaderChanged(true));
  EXPECT_FALSE(counting.answered(false));
  EXPECT_FALSE(counting.changed(true));
}

// A leader (or anyone) asking again and again gets one call a second at most.
TEST(LeaderLink, AsksAreHeardOnceASecond) {
  LeaderLink link;
  int calls = 0;
  for (std::int64_t ms = 0; ms < 10'000; ms += 10) {
    if (link.asked(kNow + ms)) {
      ++calls;
      link.answered(false);
    }
  }
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace desktop_test
