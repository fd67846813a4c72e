/*
 * Connects by the slot's text, so the name and parameter type in SLOT must match receive(); a
 * mismatch shows only at run time.
 */
#include "desktop/bus/bus_signals.h"

#include <QDBusConnection>

namespace desktop {

bool BusSignals::connect(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& name,
                         const QStringList& arguments, const QString& signature) {
  return bus.connect(service, path, interface, name, arguments, signature, this,
                     SLOT(receive(QDBusMessage)));
}

}  // namespace desktop
