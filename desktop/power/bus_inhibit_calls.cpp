#include "desktop/power/bus_inhibit_calls.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "desktop/bus/when_answered.h"
#include "desktop/power/logging.h"

namespace desktop {
namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kPowerManagement = QStringLiteral("org.freedesktop.PowerManagement");
const QString kApplication = QStringLiteral("minutka");
const QString kReason = QString::fromUtf8("Minutka odpočítává čas");
// The portal's flag for "suspend"; 8 would also keep the screen from locking.
constexpr std::uint32_t kSuspend = 4;
// Both services answer an Inhibit at once; a countdown's hold is still worth having this
// late, the length Qt D-Bus would wait anyway.
constexpr int kInhibitReplyTimeoutMs = 25'000;

// The signature of Request's Response: the outcome and its results.
const QString kResponseSignature = QStringLiteral("ua{sv}");

}  // namespace

void BusInhibitCalls::askPortal(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  if (!listening_) {
    // Any sender and path: the name's owner is not looked up (a call that would wait);
    // the reply names the owner and the path that count.
    listening_ =
        responses_.connect(bus, QString(), QString(), kRequest, QStringLiteral("Response"));
    if (!listening_) qCWarning(lcPower) << "the portal's answers cannot be heard";
  }
  requests_.asked(hold);
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  // No parent window: the portal shows nothing to confirm a suspend inhibition. The token
  // only makes the request's path known to a portal's other clients; ours is the reply's.
  call << QString() << kSuspend
       << QVariantMap{{QStringLiteral("reason"), kReason},
                      {QStringLiteral("handle_token"), QStringLiteral("minutka%1").arg(hold)}};
  whenAnswered<QDBusPendingReply<QDBusObjectPath>>(
      bus, call, kInhibitReplyTimeoutMs, replies_,
      [this, hold](const QDBusPendingReply<QDBusObjectPath>& reply) {
        const std::optional<std::uint32_t> early =
            requests_.answered(hold, reply.reply().service(), reply.value().path());
        // The refusal that came first is told first, as SuspendHold expects it then.
        if (early && *early != 0) refused(hold, *early);
        hold_->portalAnswered(hold);
      },
      [this, hold](const QDBusError& error) {
        qCWarning(lcPower).noquote()
            << "the portal did not inhibit suspend:" << error.name() << error.message();
        requests_.failed(hold);
        hold_->portalFailed(hold);
      });
}

void BusInhibitCalls::responded(const QDBusMessage& message) {
  if (message.signature() != kResponseSignature) return;
  const auto answer =
      requests_.responded(message.service(), message.path(), message.arguments().first().toUInt());
  if (answer && answer->response != 0) refused(answer->hold, answer->response);
}

void BusInhibitCalls::refused(std::uint64_t hold, std::uint32_t response) {
  qCWarning(lcPower) << "the portal refused to inhibit suspend, response" << response;
  hold_->portalResponded(hold, response);
}

void BusInhibitCalls::closePortal(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const std::optional<PortalRequests::Request> request = requests_.close(hold);
  if (!request || !bus.isConnected()) return;
  // To the portal that holds it: a new owner of the portal's name has no such request.
  bus.send(QDBusMessage::createMethodCall(request->portal, request->path, kRequest,
                                          QStringLiteral("Close")));
}

void BusInhibitCalls::askPowerManagement(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPowerManagement, QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
      QStringLiteral("org.freedesktop.PowerManagement.Inhibit"), QStringLiteral("Inhibit"));
  call << kApplication << kReason;
  whenAnswered<QDBusPendingReply<std::uint32_t>>(
      bus, call, kInhibitReplyTimeoutMs, replies_,
      [this, hold](const QDBusPendingReply<std::uint32_t>& reply) {
        cookies_.insert(hold, reply.value());
        hold_->powerManagementAnswered(hold);
      },
      [](const QDBusError& error) {
        qCWarning(lcPower).noquote()
            << "the power manager did not inhibit suspend:" << error.name() << error.message();
      });
}

void BusInhibitCalls::releasePowerManagement(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!cookies_.contains(hold)) return;
  const std::uint32_t cookie = cookies_.take(hold);
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPowerManagement, QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
      QStringLiteral("org.freedesktop.PowerManagement.Inhibit"), QStringLiteral("UnInhibit"));
  call << cookie;
  bus.send(call);
}

}  // namespace desktop
