#include "desktop/notification/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace desktop {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The urgency byte that desktops keep on screen rather than file away after a while.
constexpr unsigned char kCritical = 2;
// Leaves the time on screen to the service, which for a critical one means "until seen".
constexpr int kServerDecidesTimeout = -1;
// NotificationClosed's reason when the person closed it.
constexpr std::uint32_t kDismissedByUser = 2;
const QString kDefaultAction = QStringLiteral("default");

QDBusMessage notificationCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

DesktopNotification::DesktopNotification()
    : signals_([this](const QDBusMessage& message) { received(message); }) {}

void DesktopNotification::show(const QString& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  signals_.listen();
  if (playsSounds_) {
    send(message);
    return;
  }
  waiting_ = message;
  askCapabilities();
}

void DesktopNotification::askCapabilities() {
  if (asking_) return;
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(notificationCall(QStringLiteral("GetCapabilities"))),
      &replies_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_, [this, watcher] {
    const QDBusPendingReply<QStringList> reply = *watcher;
    watcher->deleteLater();
    asking_ = false;
    // A service that does not say is taken to play none; without a service, the
    // notification goes nowhere as before.
    playsSounds_ = reply.isValid() && reply.value().contains(QStringLiteral("sound"));
    if (waiting_) send(*std::exchange(waiting_, std::nullopt));
  });
}

void DesktopNotification::send(const QString& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString appId = QGuiApplication::desktopFileName();
  // The menu entry lets the desktop name and group the notification under the program.
  QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                    {QStringLiteral("urgency"), QVariant::fromValue(kCritical)}};
  if (*playsSounds_) hints.insert(QStringLiteral("suppress-sound"), true);
  const QStringList actions{kDefaultAction, QStringLiteral("Zobrazit minutku")};
  QDBusMessage call = notificationCall(QStringLiteral("Notify"));
  call << QStringLiteral("minutka") << id_ << appId << message << QString() << actions << hints
       << kServerDecidesTimeout;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &replies_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_,
                   [this, watcher, withdrawals = withdrawals_] {
                     const QDBusPendingReply<std::uint32_t> reply = *watcher;
                     watcher->deleteLater();
                     if (!reply.isValid()) return;
                     id_ = reply.value();
                     activationToken_.clear();
                     onScreen_ = withdrawals == withdrawals_;
                     if (!onScreen_) close(id_);
                   });
}

void DesktopNotification::withdraw() {
  ++withdrawals_;
  waiting_.reset();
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

void DesktopNotification::received(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (arguments.size() != 2 || id_ == 0 || arguments[0].toUInt() != id_) return;
  const QString& member = message.member();
  if (member == QLatin1String("NotificationClosed")) {
    const bool wasOnScreen = std::exchange(onScreen_, false);
    if (wasOnScreen && arguments[1].toUInt() == kDismissedByUser && answers_ != nullptr) {
      answers_->notificationDismissed();
    }
  } else if (member == QLatin1String("ActivationToken")) {
    activationToken_ = arguments[1].toString();
  } else if (member == QLatin1String("ActionInvoked")) {
    if (arguments[1].toString() != kDefaultAction) return;
    const QString token = std::exchange(activationToken_, QString());
    if (answers_ != nullptr) answers_->notificationClicked(token);
  }
}

}  // namespace desktop
