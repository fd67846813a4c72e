#include "desktop/notification/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

namespace ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The urgency byte that desktops keep on screen rather than file away after a while.
constexpr unsigned char kCritical = 2;
// Leaves the time on screen to the service, which for a critical one means "until seen".
constexpr int kServerDecidesTimeout = -1;

QDBusMessage notificationCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

void DesktopNotification::show(const QString& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  const QString appId = QGuiApplication::desktopFileName();
  // The menu entry lets the desktop name and group the notification under the program.
  const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                          {QStringLiteral("urgency"), QVariant::fromValue(kCritical)}};
  QDBusMessage call = notificationCall(QStringLiteral("Notify"));
  call << QStringLiteral("minutka") << id_ << appId << message << QString() << QStringList()
       << hints << kServerDecidesTimeout;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &replies_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_,
                   [this, watcher, withdrawals = withdrawals_] {
                     const QDBusPendingReply<std::uint32_t> reply = *watcher;
                     watcher->deleteLater();
                     if (!reply.isValid()) return;
                     id_ = reply.value();
                     onScreen_ = withdrawals == withdrawals_;
                     if (!onScreen_) close(id_);
                   });
}

void DesktopNotification::withdraw() {
  ++withdrawals_;
  if (onScreen_) close(id_);
  onScreen_ = false;
}

void DesktopNotification::close(std::uint32_t id) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = notificationCall(QStringLiteral("CloseNotification"));
  call << id;
  // Nothing to learn from the reply: a notification already dismissed is no fault.
  bus.send(call);
}

}  // namespace ui
