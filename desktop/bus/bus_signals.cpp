/*
 * Subscribes the object's one slot to a bus signal, and can be called again for further signals.
 */
#include "desktop/bus/bus_signals.h"

#include <QDBusConnection>

namespace desktop {

bool BusSignals::connect(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& name) {
  // Taking the whole QDBusMessage lets one slot serve signals of differing signatures.
  return bus.connect(service, path, interface, name, this, SLOT(receive(QDBusMessage)));
}

}  // namespace desktop
