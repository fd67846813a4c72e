#include "desktop/taskbar/launcher_entry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace desktop {

LauncherEntry::LauncherEntry(const QString& desktopFileName)
    : appUri_(QStringLiteral("application://") + desktopFileName + QStringLiteral(".desktop")) {}

void LauncherEntry::show(const TaskbarState& state) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Listeners go by the application URI, not by the sender's path.
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/com/canonical/unity/launcherentry/minutka"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  signal << appUri_
         << QVariantMap{{QStringLiteral("progress"), state.progress},
                        {QStringLiteral("progress-visible"), state.progressVisible},
                        {QStringLiteral("urgent"), state.urgent}};
  bus.send(signal);
}

}  // namespace desktop
