#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QDBusConnection;

namespace desktop {

// Hands the signals it is connected to on to a function. Qt D-Bus delivers a signal only
// to a slot, called by name, so this one object needs the meta-object compiler.
class BusSignals final : public QObject {
  Q_OBJECT

 public:
  explicit BusSignals(std::function<void(const QDBusMessage&)> received)
      : received_(std::move(received)) {}

  // Connects the signal `name` of `interface` sent by `service` from `path` (an empty
  // string for any sender or path); false where the bus would not. The bus hands over only
  // the signals whose first string arguments are `arguments` (none: any), and Qt only
  // those whose arguments have `signature` (empty: any): a listener need not wake for the
  // signals meant for others, nor check the types itself.
  bool connect(QDBusConnection& bus, const QString& service, const QString& path,
               const QString& interface, const QString& name, const QStringList& arguments = {},
               const QString& signature = {});

 private:
  Q_SLOT void receive(const QDBusMessage& message) { received_(message); }

  std::function<void(const QDBusMessage&)> received_;
};

}  // namespace desktop
