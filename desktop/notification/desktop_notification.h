#pragma once

#include <QDBusPendingCall>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "desktop/bus/bus_signals.h"
#include "desktop/notification/notification_answers.h"
#include "desktop/notification/notification_tracker.h"

class QDBusMessage;
class QDBusServiceWatcher;

namespace desktop {

// The completion's notification through the freedesktop notification service on the
// session bus. It carries the program's menu entry and critical urgency, so a desktop
// keeps it on screen until someone dismisses it, and each one replaces the one before.
// Clicking it is its default action, which brings the timer's window back; where the
// service plays sounds of its own, it is asked to play none over the timer's.
// Calls never wait for the service, and a notification goes out at once whatever the
// service has yet to say; where none runs, nothing shows and nothing fails. The service is
// first asked anything at the first notification, so a timer that never notifies starts
// no service. The notification goes with the program: the destructor withdraws it, waiting
// a fraction of a second at most.
class DesktopNotification final {
 public:
  DesktopNotification();
  ~DesktopNotification();
  DesktopNotification(const DesktopNotification&) = delete;
  DesktopNotification& operator=(const DesktopNotification&) = delete;

  // Where the person's answers go; null for nowhere.
  void setAnswers(NotificationAnswers* answers) { answers_ = answers; }
  void show(const QString& message);
  // Takes the notification shown last off the screen, also when the service has not yet
  // said which one it is: then it goes as soon as its number arrives.
  void withdraw();

 private:
  void listen();
  void askCapabilities();
  void send(const QString& message);
  void answered(std::uint64_t call, std::uint32_t id, const QString& sender);
  void close(std::uint32_t id);
  void received(const QDBusMessage& message);
  void ownerChanged(const QString& owner);
  void withdrawBeforeExit();

  NotificationAnswers* answers_ = nullptr;
  NotificationTracker tracker_;
  // Whether the service plays sounds (its capabilities list "sound"); unknown until the
  // service's present owner answers.
  std::optional<bool> playsSounds_;
  bool asking_ = false;
  std::uint64_t owners_ = 0;  // changes of owner seen: an answer from before one is stale
  bool listening_ = false;
  // The latest Notify with its number, for the wait before exit: its answer is then not
  // delivered by the event loop.
  std::optional<QDBusPendingCall> latest_;
  std::uint64_t latestCall_ = 0;
  QObject replies_;  // pending replies die with us
  std::unique_ptr<QDBusServiceWatcher> owner_;
  BusSignals signals_;
};

}  // namespace desktop
