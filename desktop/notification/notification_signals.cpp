/*
 * Subscribes one slot to three session-bus signals and passes each message to the callback given
 * at construction.
 */
#include "desktop/notification/notification_signals.h"

#include <QDBusConnection>

namespace desktop {

void NotificationSignals::listen() {
  if (listening_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Leaves listening_ false, so a later call can try again.
  if (!bus.isConnected()) return;
  listening_ = true;
  const QString service = QStringLiteral("org.freedesktop.Notifications");
  const QString path = QStringLiteral("/org/freedesktop/Notifications");
  for (const char* name : {"NotificationClosed", "ActionInvoked", "ActivationToken"}) {
    bus.connect(service, path, service, QString::fromLatin1(name), this,
                SLOT(receive(QDBusMessage)));
  }
}

}  // namespace desktop
