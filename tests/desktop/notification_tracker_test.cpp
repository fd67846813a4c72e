// The program's notification on a shared notification service: numbers matched to the
// service that gave them, late answers honoured, signals of other signatures ignored.

#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "desktop/notification/notification_tracker.h"

namespace desktop_test {
namespace {

using desktop::NotificationTracker;
using Kind = NotificationTracker::Answer::Kind;
using Numbers = std::vector<std::uint32_t>;

const QString kFirstService = QStringLiteral(":1.5");
const QString kRestarted = QStringLiteral(":1.9");

// fromValue keeps the number a 32-bit unsigned value inside the variant, which is what the `u` in
// the signatures sent with it stands for.
QVariantList numberAnd(std::uint32_t id, const QVariant& second) {
  return {QVariant::fromValue(id), second};
}

// Reason 2 is the one the tracker answers with Dismissed; reason 1, used for expiry below, gives
// None. The signature `uu` has to go with the two unsigned arguments, or the signal counts for
// nothing.
NotificationTracker::Answer closedByUser(NotificationTracker& tracker, const QString& sender,
                                         std::uint32_t id) {
  return tracker.heard(sender, QStringLiteral("NotificationClosed"), QStringLiteral("uu"),
                       numberAnd(id, QVariant::fromValue(2U)));
}

NotificationTracker::Answer clicked(NotificationTracker& tracker, const QString& sender,
                                    std::uint32_t id) {
  return tracker.heard(sender, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                       numberAnd(id, QStringLiteral("default")));
}

// One notification shown by the first service, with number `id`.
NotificationTracker shown(std::uint32_t id) {
  NotificationTracker tracker;
  // The number from sending() is handed back to answered(), which ties the answer to its send. An
  // empty list in return means there is nothing to close.
  const std::uint64_t call = tracker.sending();
  EXPECT_EQ(tracker.answered(call, id, kFirstService), Numbers{});
  return tracker;
}

TEST(NotificationTracker, ARestartedServiceForgetsTheNumberItGave) {
  NotificationTracker tracker = shown(1);
  EXPECT_EQ(tracker.replacesId(), 1U);
  // The empty name is the service leaving. Its number goes with it, so replacesId() falls from 1
  // to 0 and withdraw() has nothing to close.
  tracker.ownerChanged(QString());
  tracker.ownerChanged(kRestarted);  // another program's notification there is number 1 now
  EXPECT_EQ(tracker.withdraw(), Numbers{}) << "another program's notification closed";
  EXPECT_EQ(tracker.replacesId(), 0U) << "another program's notification replaced";
  // The sender is the present owner and the number is the one shown before, so only the dropped
  // number makes these two None.
  EXPECT_EQ(closedByUser(tracker, kRestarted, 1).kind, Kind::None);
  EXPECT_EQ(clicked(tracker, kRestarted, 1).kind, Kind::None);

  const std::uint64_t call = tracker.sending();
  EXPECT_EQ(tracker.answered(call, 2, kRestarted), Numbers{});
  EXPECT_EQ(clicked(tracker, kRestarted, 1).kind, Kind::None) << "the other program's";
  EXPECT_EQ(clicked(tracker, kRestarted, 2).kind, Kind::Clicked);
}

TEST(NotificationTracker, AnAnswerFromAServiceGoneSinceIsNoNumberOfOurs) {
  NotificationTracker tracker;
  const std::uint64_t call = tracker.sending();
  // The owner changes while the call is under way, so answered() is given a sender that is no
  // longer the owner. Number 4 is neither kept for replacing nor returned for closing, and its
  // later signal finds nothing to match.
  tracker.ownerChanged(kRestarted);
  EXPECT_EQ(tracker.answered(call, 4, kFirstService), Numbers{});
  EXPECT_EQ(tracker.replacesId(), 0U);
  EXPECT_EQ(closedByUser(tracker, kFirstService, 4).kind, Kind::None);
}

TEST(NotificationTracker, SignalsCountOnlyFromTheServiceForTheNumberWithTheirSignature) {
  struct Case {
    const char* what;
    QString sender;
    const char* member;
    const char* signature;
    QVariantList arguments;
    Kind expected;
  };
  // The tracker holds number 3 from kFirstService in each row. A row expecting None departs from a
  // counting one in its sender, number, action key, close reason or signature, so a check dropped
  // from heard() shows up under that row's name.
  const Case cases[] = {
      {"a click", kFirstService, "ActionInvoked", "us", numberAnd(3, QStringLiteral("default")),
       Kind::Clicked},
      {"a click on another number", kFirstService, "ActionInvoked", "us",
       numberAnd(4, QStringLiteral("default")), Kind::None},
      {"a click sent by another program", QStringLiteral(":1.7"), "ActionInvoked", "us",
       numberAnd(3, QStringLiteral("default")), Kind::None},
      {"a click with the number as text", kFirstService, "ActionInvoked", "ss",
       QVariantList{QStringLiteral("3"), QStringLiteral("default")}, Kind::None},
      {"another action", kFirstService, "ActionInvoked", "us",
       numberAnd(3, QStringLiteral("other")), Kind::None},
      {"closed by the person", kFirstService, "NotificationClosed", "uu",
       numberAnd(3, QVariant::fromValue(2U)), Kind::Dismissed},
      {"closed when it expired", kFirstService, "NotificationClosed", "uu",
       numberAnd(3, QVariant::fromValue(1U)), Kind::None},
      {"closed, with the reason as text", kFirstService, "NotificationClosed", "us",
       numberAnd(3, QStringLiteral("2")), Kind::None},
      {"closed, with too many arguments", kFirstService, "NotificationClosed", "uuu",
       QVariantList{3U, 2U, 2U}, Kind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationTracker tracker = shown(3);
    EXPECT_EQ(tracker
                  .heard(c.sender, QString::fromLatin1(c.member), QString::fromLatin1(c.signature),
                         c.arguments)
                  .kind,
              c.expected);
  }
}

TEST(NotificationTracker, TheTokenPassedBeforeTheClickGoesWithItOnce) {
  NotificationTracker tracker = shown(3);
  tracker.heard(kFirstService, QStringLiteral("ActivationToken"), QStringLiteral("us"),
                numberAnd(3, QStringLiteral("token-1")));
  // Here the number is text, under signature `ss`. If this were accepted, `forged` would take the
  // place of `token-1` in the click below.
  tracker.heard(kFirstService, QStringLiteral("ActivationToken"), QStringLiteral("ss"),
                QVariantList{QStringLiteral("3"), QStringLiteral("forged")});
  EXPECT_EQ(clicked(tracker, kFirstService, 3).activationToken, QStringLiteral("token-1"));
  EXPECT_EQ(clicked(tracker, kFirstService, 3).activationToken, QString());
}

TEST(NotificationTracker, AClickCountsOnlyOnScreenAndOnce) {
  struct Case {
    const char* what;
    void (*before)(NotificationTracker&);
  };
  const Case cases[] = {
      {"withdrawn when the window was activated", [](auto& t) { t.withdraw(); }},
      {"closed when it expired",
       [](auto& t) {
         t.heard(kFirstService, QStringLiteral("NotificationClosed"), QStringLiteral("uu"),
                 numberAnd(3, QVariant::fromValue(1U)));
       }},
      {"closed by the person", [](auto& t) { closedByUser(t, kFirstService, 3); }},
      {"clicked already", [](auto& t) { clicked(t, kFirstService, 3); }},
      {"its service gone and back under the same name",
       [](auto& t) {
         // The returning service has the same name, so comparing senders would not tell it from
         // the old one. The change of owner itself has to drop number 3.
         t.ownerChanged(QString());
         t.ownerChanged(kFirstService);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationTracker tracker = shown(3);
    c.before(tracker);
    for (int repeat = 0; repeat < 3; ++repeat) {
      EXPECT_EQ(clicked(tracker, kFirstService, 3).kind, Kind::None);
    }
  }
  // The next notification is clicked again.
  NotificationTracker tracker = shown(3);
  EXPECT_EQ(clicked(tracker, kFirstService, 3).kind, Kind::Clicked);
  // Withdrawing and sending again puts number 4 on screen; its click counts although the one on 3
  // was used up, and again just once.
  tracker.withdraw();
  const std::uint64_t call = tracker.sending();
  EXPECT_EQ(tracker.answered(call, 4, kFirstService), Numbers{});
  EXPECT_EQ(clicked(tracker, kFirstService, 4).kind, Kind::Clicked);
  EXPECT_EQ(clicked(tracker, kFirstService, 4).kind, Kind::None);
}

TEST(NotificationTracker, ClosedOnceItCountsNoMoreAsDismissed) {
  NotificationTracker tracker = shown(3);
  EXPECT_EQ(closedByUser(tracker, kFirstService, 3).kind, Kind::Dismissed);
  // The first closing takes the notification off screen, so a repeated signal is None and
  // withdraw() returns no number to close a second time.
  EXPECT_EQ(closedByUser(tracker, kFirstService, 3).kind, Kind::None);
  EXPECT_EQ(tracker.withdraw(), Numbers{}) << "closed already";
}

TEST(NotificationTracker, AWithdrawalBeforeTheNumberCameClosesItWhenItComes) {
  NotificationTracker tracker;
  const std::uint64_t call = tracker.sending();
  EXPECT_EQ(tracker.withdraw(), Numbers{});
  EXPECT_TRUE(tracker.waiting());
  // withdraw() had no number to return, so the wish is kept until answered() brings 5 and returns
  // it for closing. The braces make a list holding the one value 5, not five zeros.
  EXPECT_EQ(tracker.answered(call, 5, kFirstService), Numbers{5});
  EXPECT_FALSE(tracker.waiting());
  EXPECT_EQ(tracker.withdraw(), Numbers{}) << "closed once";
  EXPECT_EQ(tracker.replacesId(), 5U) << "replaced by the next, which makes it a new one";
}

TEST(NotificationTracker, ALateNumberIsStillClickedAndWithdrawn) {
  NotificationTracker tracker;
  const std::uint64_t call = tracker.sending();
  EXPECT_EQ(clicked(tracker, kFirstService, 5).kind, Kind::None) << "not known yet";
  EXPECT_EQ(tracker.answered(call, 5, kFirstService), Numbers{});
  EXPECT_EQ(clicked(tracker, kFirstService, 5).kind, Kind::Clicked);
  // A click leaves the number to be withdrawn, unlike a closing, so 5 is still returned here.
  EXPECT_EQ(tracker.withdraw(), Numbers{5});
}

TEST(NotificationTracker, AnEarlierNumberAnsweredAfterALaterOneIsClosed) {
  NotificationTracker tracker;
  const std::uint64_t first = tracker.sending();
  const std::uint64_t second = tracker.sending();  // sent before the first was answered
  EXPECT_EQ(tracker.answered(second, 7, kFirstService), Numbers{});
  // Both were sent with no number to replace, so the service shows two. The later send wins
  // whatever order the answers come in: 6 is returned for closing and 7 stays the one to replace
  // and withdraw.
  EXPECT_EQ(tracker.answered(first, 6, kFirstService), Numbers{6}) << "it would stay beside";
  EXPECT_EQ(tracker.replacesId(), 7U);
  EXPECT_EQ(tracker.withdraw(), Numbers{7});
}

TEST(NotificationTracker, AFailedNotifyLeavesNothingToWaitFor) {
  NotificationTracker tracker = shown(2);
  const std::uint64_t call = tracker.sending();
  // The failed call ends the wait but leaves number 2 from the earlier send in place, so
  // withdraw() returns it at once.
  tracker.failed(call);
  EXPECT_FALSE(tracker.waiting());
  EXPECT_EQ(tracker.withdraw(), Numbers{2}) << "the one before is still shown";
}

}  // namespace
}  // namespace desktop_test
