/*
 * Sends the taskbar state as a D-Bus signal. Each show() fetches the session bus and builds the
 * whole message anew: the application URI made once in the constructor, then a map of the
 * properties.
 */
#include "desktop/taskbar/launcher_entry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include "desktop/taskbar/logging.h"

namespace desktop {

LauncherEntry::LauncherEntry(const QString& desktopFileName)
    : appUri_(QStringLiteral("application://") + desktopFileName + QStringLiteral(".desktop")) {}

void LauncherEntry::show(const TaskbarState& state) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    qCDebug(lcTaskbar) << "no session bus for the taskbar entry";
    return;
  }
  // Listeners go by the application URI, not by the sender's path.
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/com/canonical/unity/launcherentry/minutka"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  // All three properties go out each time, false ones included, so a later signal can clear what
  // an earlier one set.
  signal << appUri_
         << QVariantMap{{QStringLiteral("progress"), state.progress},
                        {QStringLiteral("progress-visible"), state.progressVisible},
                        {QStringLiteral("urgent"), state.urgent}};
  // Success means only that the message was queued, not that anyone received it.
  if (!bus.send(signal)) {
    qCWarning(lcTaskbar) << "cannot update the taskbar entry:" << bus.lastError().message();
  }
}

}  // namespace desktop
