#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include "desktop/appearance/color_scheme.h"
#include "desktop/bus/bus_signals.h"

namespace desktop {

// The desktop's light or dark choice from the settings portal (org.freedesktop.portal.
// Settings on org.freedesktop.portal.Desktop): read once without waiting for the answer,
// then followed through SettingChanged. Where no portal answers, or it knows no
// color-scheme, the follower is never told, and the window keeps the platform's colours.
class SettingsPortal final : public QObject {
  Q_OBJECT

 public:
  // Asks at once; the answer and every change reach `follower` from the event loop.
  explicit SettingsPortal(ColorSchemeFollower& follower,
                          QDBusConnection bus = QDBusConnection::sessionBus());

 private:
  // `method`: ReadOne, which a portal of version 2 has, or else Read.
  void read(const QString& method);
  void answered(const QDBusMessage& reply, const QString& method);
  void settingChanged(const QDBusMessage& message);
  void take(ColorScheme scheme);

  ColorSchemeFollower& follower_;
  QDBusConnection bus_;
  ColorScheme scheme_ = ColorScheme::NoPreference;
  // A change came before the answer to the first read, whose value may then be older.
  bool changed_ = false;
  BusSignals changes_{[this](const QDBusMessage& message) { settingChanged(message); }};
};

}  // namespace desktop
