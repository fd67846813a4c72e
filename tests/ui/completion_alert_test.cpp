/*
 * Runs countdowns in a test window on virtual time and counts what ui::CompletionAlert asks of a
 * recording ui::Alerts, so no real sound or desktop notification is needed. The alert is built on
 * both the form and its window: a completed countdown always brings the sound, while the window's
 * activation decides whether attention and a notification come with it, and when that notification
 * is withdrawn. Tests that depend on focus therefore settle which window is active before they
 * start the countdown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "test_window.h"
#include "desktop/attention/completion_alert.h"

namespace {

class RecordingAlerts final : public ui::Alerts {
 public:
  void playCompletionSound() override { ++sounds; }
  void requestAttention(QWidget&) override { ++attention; }
  void notify(const QString& message) override { notifications << message; }
  void withdrawNotification() override { ++withdrawals; }

  int sounds = 0;
  int attention = 0;
  QStringList notifications;
  int withdrawals = 0;
};

class CompletionAlertTest : public ::testing::Test {
 protected:
  uitest::Form1Window window;
  RecordingAlerts alerts;
  // Declared last because it is built from the two members above; it is also destroyed first,
  // while both still exist.
  ui::CompletionAlert alert{window.form(), window.window(), alerts};
};

TEST_F(CompletionAlertTest, InactiveWindowGetsOneSoundAttentionAndNotificationPerCompletion) {
  QWidget elsewhere;  // another program's window has the focus
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  ASSERT_FALSE(window.window().isActiveWindow());
  window.click("cb3");
  // The seconds turn 750, 1750 and 2750 ms after the start, so 2600 ms stops just short of the
  // third turn and the next 500 ms crosses it.
  window.advance(2600);  // the test window starts a quarter second into 10:00:00
  EXPECT_EQ(alerts.sounds, 0) << "nothing before the end";
  window.advance(500);
  EXPECT_EQ(alerts.sounds, 1);
  EXPECT_EQ(alerts.attention, 1);
  EXPECT_EQ(alerts.notifications, QStringList{QStringLiteral("Vajíčka jsou hotová!")});

  window.advance(5000);  // the blink changes colours, not visibility
  EXPECT_EQ(alerts.sounds, 1);

  window.click("cbstart");  // every bar is now 0 but the seconds at 3
  window.advance(3100);
  EXPECT_EQ(alerts.sounds, 2);
  EXPECT_EQ(alerts.notifications, (QStringList{QStringLiteral("Vajíčka jsou hotová!"),
                                               QStringLiteral("Jídlo máme hotové!")}));
}

TEST_F(CompletionAlertTest, ActiveWindowOnlyPlaysTheSound) {
  ASSERT_TRUE(window.window().isActiveWindow());
  window.click("cb3");
  window.advance(3100);
  EXPECT_EQ(alerts.sounds, 1);
  EXPECT_EQ(alerts.attention, 0);
  EXPECT_TRUE(alerts.notifications.isEmpty());
}

TEST_F(CompletionAlertTest, NotificationWithdrawnOnceWhenTheWindowIsNextActivated) {
  QWidget elsewhere;
  elsewhere.show();
  const auto activate = [](QWidget& widget) {
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  };
  activate(elsewhere);
  activate(window.window());
  EXPECT_EQ(alerts.withdrawals, 0) << "nothing was shown";

  activate(elsewhere);
  // Only this completion shows a notification, so the next activation has one to withdraw and the
  // activation after that has none.
  window.click("cb3");
  window.advance(3100);
  ASSERT_EQ(alerts.notifications.size(), 1);
  EXPECT_EQ(alerts.withdrawals, 0);
  activate(window.window());
  EXPECT_EQ(alerts.withdrawals, 1);
  activate(elsewhere);
  activate(window.window());
  EXPECT_EQ(alerts.withdrawals, 1) << "withdrawn once";
}

TEST_F(CompletionAlertTest, StopAndStartsRaiseNothing) {
  window.click("cb10");
  window.advance(4000);
  window.click("cbstop");
  // Runs far past the ten seconds the countdown would have needed, so a completion that STOP had
  // merely delayed would show up here.
  window.advance(20'000);
  EXPECT_EQ(alerts.sounds, 0);
  EXPECT_TRUE(alerts.notifications.isEmpty());
}

}  // namespace
