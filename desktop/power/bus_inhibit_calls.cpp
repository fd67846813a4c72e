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

// The path of the request object the portal will make for this caller and token, known
// before the call so that its Response, which may come before the reply, is not missed.
QString requestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

}  // namespace

void BusInhibitCalls::askPortal(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  if (!listening_) {
    // Any sender and path: the name's owner is not looked up (a call that would wait), and
    // only the paths of our own requests are heeded.
    listening_ =
        responses_.connect(bus, QString(), QString(), kRequest, QStringLiteral("Response"));
    if (!listening_) qCWarning(lcPower) << "the portal's answers cannot be heard";
  }
  const QString token = QStringLiteral("minutka%1").arg(hold);
  requests_.insert(requestPath(bus, token), hold);
  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  // No parent window: the portal shows nothing to confirm a suspend inhibition.
  call << QString() << kSuspend
       << QVariantMap{{QStringLiteral("reason"), kReason}, {QStringLiteral("handle_token"), token}};
  whenAnswered<QDBusPendingReply<QDBusObjectPath>>(
      bus, call, kInhibitReplyTimeoutMs, replies_,
      [this, hold](const QDBusPendingReply<QDBusObjectPath>& reply) {
        // A portal older than the token makes a path of its own.
        requests_.insert(reply.value().path(), hold);
        hold_->portalAnswered(hold);
      },
      [this, hold](const QDBusError& error) {
        qCWarning(lcPower).noquote()
            << "the portal did not inhibit suspend:" << error.name() << error.message();
        requests_.removeIf([hold](auto entry) { return entry.value() == hold; });
        hold_->portalFailed(hold);
      });
}

void BusInhibitCalls::responded(const QDBusMessage& message) {
  const auto found = requests_.constFind(message.path());
  if (found == requests_.cend()) return;
  const std::uint64_t hold = found.value();
  const QVariantList arguments = message.arguments();
  const std::uint32_t response = arguments.isEmpty() ? 2 : arguments.first().toUInt();
  // A refused request is gone from the portal; one that holds stays open until closed.
  if (response == 0) return;
  qCWarning(lcPower) << "the portal refused to inhibit suspend, response" << response;
  requests_.removeIf([hold](auto entry) { return entry.value() == hold; });
  hold_->portalResponded(hold, response);
}

void BusInhibitCalls::closePortal(std::uint64_t hold) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  QString path;
  for (auto entry = requests_.cbegin(); entry != requests_.cend(); ++entry) {
    if (entry.value() == hold) path = entry.key();
  }
  requests_.removeIf([hold](auto entry) { return entry.value() == hold; });
  if (path.isEmpty() || !bus.isConnected()) return;
  bus.send(QDBusMessage::createMethodCall(kPortal, path, kRequest, QStringLiteral("Close")));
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
