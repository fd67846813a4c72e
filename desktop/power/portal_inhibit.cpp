#include "desktop/power/portal_inhibit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace ui {
namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
// The portal's flag for "suspend"; 8 would also keep the screen from locking.
constexpr std::uint32_t kSuspend = 4;

}  // namespace

PortalInhibit::~PortalInhibit() {
  // The portal also ends an inhibition when its caller leaves the bus.
  if (!handle_.isEmpty()) close(handle_);
}

void PortalInhibit::inhibit() {
  inhibiting_ = true;
  const std::uint64_t request = ++requests_;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  // No parent window: the portal shows nothing to confirm a suspend inhibition.
  call << QString() << kSuspend
       << QVariantMap{{QStringLiteral("reason"), QString::fromUtf8("Minutka odpočítává čas")}};
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &replies_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_,
                   [this, watcher, request] {
                     const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                     watcher->deleteLater();
                     if (!reply.isValid()) return;
                     const QString handle = reply.value().path();
                     // The countdown ended, or another began, while the portal answered.
                     if (!inhibiting_ || request != requests_) {
                       close(handle);
                     } else {
                       handle_ = handle;
                     }
                   });
}

void PortalInhibit::release() {
  inhibiting_ = false;
  if (handle_.isEmpty()) return;
  close(handle_);
  handle_.clear();
}

void PortalInhibit::close(const QString& handle) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.send(QDBusMessage::createMethodCall(
      kPortal, handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
}

}  // namespace ui
