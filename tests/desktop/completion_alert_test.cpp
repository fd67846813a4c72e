/*
 * Checks what a CompletionAlert asks of the desktop when a countdown ends, and what takes it back.
 * Countdowns are run by clicking in a test window and advancing its time; the alert sits between
 * that window and RecordingAlerts, which keeps what it was asked. Whether the window is active at
 * the end decides between a ring alone and a ring with attention and a notification. A press, a
 * new start, activation or an answer to the notification then has to silence the ring.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "desktop/attention/completion_alert.h"
#include "tests/support/test_window.h"

namespace desktop_test {
namespace {

// Counts and lists only grow, so a test with two completions expects totals; ringing alone follows
// the latest call.
class RecordingAlerts final : public desktop::Alerts {
 public:
  void startRinging() override {
    ++rings;
    ringing = true;
  }
  void silence() override { ringing = false; }
  void requestAttention(QWidget&) override { ++attention; }
  void notify(const QString& message) override { notifications << message; }
  void withdrawNotification() override { ++withdrawals; }
  // Keeps the receiver of the answers, so that a test can play the person who clicks or dismisses
  // a notification.
  void setNotificationAnswers(desktop::NotificationAnswers* to) override { answers = to; }

  int rings = 0;
  bool ringing = false;
  int attention = 0;
  QStringList notifications;
  int withdrawals = 0;
  desktop::NotificationAnswers* answers = nullptr;
};

// Activation goes through the window system and arrives later, so the helper waits for it. A
// failed ASSERT returns from this helper only, not from the calling test.
void activate(QWidget& widget) {
  widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
}

class CompletionAlertTest : public ::testing::Test {
 protected:
  // Another program's window takes the focus, and an egg countdown runs to its end.
  void completeElsewhere() {
    elsewhere.show();
    activate(elsewhere);
    ASSERT_FALSE(window.window().isActiveWindow());
    window.click("cb3");  // clicks go to the window that is not active, as a test can
    window.advance(3100);
    ASSERT_TRUE(alerts.ringing);
  }

  window_test::Form1Window window;
  RecordingAlerts alerts;
  // Declared after the window and the recorder it is built on, so it is destroyed before both.
  desktop::CompletionAlert alert{window.countdown(), window.window(), alerts};
  QWidget elsewhere;
};

TEST_F(CompletionAlertTest, InactiveWindowGetsARingAttentionAndNotificationPerCompletion) {
  EXPECT_EQ(alerts.answers, &alert);
  elsewhere.show();
  activate(elsewhere);
  window.click("cb3");
  window.advance(2600);  // the test window starts a quarter second into 10:00:00
  EXPECT_EQ(alerts.rings, 0) << "nothing before the end";
  // The start at .250 puts the end of three seconds at 2750 ms: 2600 falls short of it and 3100 is
  // past it.
  window.advance(500);
  EXPECT_EQ(alerts.rings, 1);
  EXPECT_TRUE(alerts.ringing);
  EXPECT_EQ(alerts.attention, 1);
  EXPECT_EQ(alerts.notifications, QStringList{QStringLiteral("Vajíčka jsou hotová!")});

  window.advance(5000);  // the blink changes colours, not visibility
  EXPECT_EQ(alerts.rings, 1);
  EXPECT_TRUE(alerts.ringing) << "the blink does not silence it";

  window.click("cbstart");  // every bar is now 0 but the seconds at 3
  EXPECT_FALSE(alerts.ringing) << "a new countdown silences it";
  window.advance(3100);
  EXPECT_EQ(alerts.rings, 2);
  EXPECT_EQ(alerts.notifications, (QStringList{QStringLiteral("Vajíčka jsou hotová!"),
                                               QStringLiteral("Jídlo máme hotové!")}));
}

TEST_F(CompletionAlertTest, ActiveWindowOnlyRings) {
  ASSERT_TRUE(window.window().isActiveWindow());
  window.click("cb3");
  window.advance(3100);
  EXPECT_EQ(alerts.rings, 1);
  EXPECT_TRUE(alerts.ringing);
  EXPECT_EQ(alerts.attention, 0);
  EXPECT_TRUE(alerts.notifications.isEmpty());
}

TEST_F(CompletionAlertTest, EveryPressInTheWindowSilencesTheRing) {
  struct Case {
    const char* what;
    std::function<void(window_test::Form1Window&)> press;
  };
  const Case cases[] = {
      {"a click on the empty form", [](window_test::Form1Window& w) { w.clickAt(QPoint(5, 5)); }},
      {"a click on the countdown label", [](window_test::Form1Window& w) { w.click("lbminut"); }},
      {"a key", [](window_test::Form1Window& w) { w.key(Qt::Key_Shift); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.click("cb3");
    window.advance(3100);
    // Without a ring under way the check after the press would pass for nothing. The window is
    // shared by the cases, so each one starts its own countdown.
    ASSERT_TRUE(alerts.ringing);
    c.press(window);
    EXPECT_FALSE(alerts.ringing);
    EXPECT_TRUE(window.control<model::Label>("lbhotovo").Visible.get()) << "the blink goes on";
  }
}

TEST_F(CompletionAlertTest, StopAndStartsRaiseNothing) {
  window.click("cb10");
  window.advance(4000);
  window.click("cbstop");
  // Long enough for a countdown that had survived the stop to run out and ring.
  window.advance(20'000);
  EXPECT_EQ(alerts.rings, 0);
  EXPECT_TRUE(alerts.notifications.isEmpty());
}

TEST_F(CompletionAlertTest, ActivationAfterAnInactiveCompletionSilencesAndWithdrawsOnce) {
  elsewhere.show();
  activate(elsewhere);
  // An activation with no completion before it must not withdraw anything.
  activate(window.window());
  EXPECT_EQ(alerts.withdrawals, 0) << "nothing was shown";

  completeElsewhere();
  ASSERT_EQ(alerts.notifications.size(), 1);
  EXPECT_EQ(alerts.withdrawals, 0);
  activate(window.window());
  EXPECT_FALSE(alerts.ringing);
  EXPECT_EQ(alerts.withdrawals, 1);
  activate(elsewhere);
  activate(window.window());
  EXPECT_EQ(alerts.withdrawals, 1) << "withdrawn once";
}

TEST_F(CompletionAlertTest, NotificationDismissedSilences) {
  completeElsewhere();
  // Called on the stored receiver directly, as the desktop would after the person closes the
  // notification.
  alerts.answers->notificationDismissed();
  EXPECT_FALSE(alerts.ringing);
  EXPECT_FALSE(window.window().isActiveWindow()) << "dismissing is no call for the window";
}

TEST_F(CompletionAlertTest, NotificationClickedSilencesAndBringsTheWindowBack) {
  completeElsewhere();
  // Minimized first, so the click has to restore the window as well as activate it.
  window.window().showMinimized();
  alerts.answers->notificationClicked(QString());
  EXPECT_FALSE(alerts.ringing);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window.window()));
  EXPECT_FALSE(window.window().isMinimized());
  EXPECT_EQ(alerts.withdrawals, 1) << "seen, so withdrawn";
}

}  // namespace
}  // namespace desktop_test
