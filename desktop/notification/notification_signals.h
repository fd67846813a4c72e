#pragma once

#include <QDBusMessage>
#include <QObject>
#include <functional>

namespace desktop {

// Receives the notification service's signals on the session bus: the bus calls a slot by
// name, so this one object needs the meta-object compiler.
class NotificationSignals final : public QObject {
  Q_OBJECT

 public:
  explicit NotificationSignals(std::function<void(const QDBusMessage&)> received)
      : received_(std::move(received)) {}

  // Listens to NotificationClosed, ActionInvoked and ActivationToken, once.
  void listen();

 private:
  Q_SLOT void receive(const QDBusMessage& message) { received_(message); }

  std::function<void(const QDBusMessage&)> received_;
  bool listening_ = false;
};

}  // namespace desktop
