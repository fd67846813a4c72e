#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "desktop/notification/notification_answers.h"
#include "desktop/notification/notification_signals.h"

class QDBusMessage;

namespace desktop {

// The completion's notification through the freedesktop notification service on the
// session bus. It carries the program's menu entry and critical urgency, so a desktop
// keeps it on screen until someone dismisses it, and each one replaces the one before.
// Clicking it is its default action, which brings the timer's window back; where the
// service plays sounds of its own, it is asked to play none over the timer's.
// Calls never wait for the service; where none runs, nothing shows and nothing fails. The
// service is first asked anything at the first notification, so a timer that never
// notifies starts no service.
class DesktopNotification final {
 public:
  DesktopNotification();
  DesktopNotification(const DesktopNotification&) = delete;
  DesktopNotification& operator=(const DesktopNotification&) = delete;

  // Where the person's answers go; null for nowhere.
  void setAnswers(NotificationAnswers* answers) { answers_ = answers; }
  void show(const QString& message);
  // Takes the notification shown last off the screen, also when the service has not yet
  // said which one it is: then it goes as soon as its number arrives.
  void withdraw();

 private:
  void askCapabilities();
  void send(const QString& message);
  void close(std::uint32_t id);
  void received(const QDBusMessage& message);

  NotificationAnswers* answers_ = nullptr;
  // Whether the service plays sounds (its capabilities list "sound"); unknown until it
  // answers, and asked once.
  std::optional<bool> playsSounds_;
  bool asking_ = false;
  std::optional<QString> waiting_;  // the message to send once the capabilities are known
  // The notification shown last, kept after it is withdrawn: the next one replaces it, which
  // for one no longer on screen means a new one. 0: none yet.
  std::uint32_t id_ = 0;
  bool onScreen_ = false;          // id_ is shown and not yet withdrawn or closed
  std::uint64_t withdrawals_ = 0;  // a reply from before a withdrawal is closed at once
  QString activationToken_;        // passed for id_ just before its action
  QObject replies_;                // pending replies die with us
  NotificationSignals signals_;
};

}  // namespace desktop
