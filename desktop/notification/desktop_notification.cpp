#include "desktop/notification/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <limits>
#include <utility>
#include <vector>

#include "desktop/bus/when_answered.h"
#include "desktop/notification/logging.h"

namespace desktop {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The urgency byte that desktops keep on screen rather than file away after a while.
constexpr unsigned char kCritical = 2;
// Leaves the time on screen to the service, which for a critical one means "until seen".
constexpr int kServerDecidesTimeout = -1;
const QString kDefaultAction = QStringLiteral("default");

// A list of words that a service answers at once; one that has not answered by then is
// asked again at the next notification.
constexpr int kCapabilitiesTimeoutMs = 5'000;
// Notify's answer is the only handle on the notification (to withdraw it, to know its
// click), so it is waited for as long as the service holds its name: the bus fails the call
// when the service goes. libdbus reads this value as "no limit".
constexpr int kNotifyTimeoutMs = std::numeric_limits<int>::max();
// A close is answered at once; the answer only tells whether the number was still shown.
constexpr int kCloseTimeoutMs = 5'000;
// How long the end of the program waits to withdraw the notification at most: a number
// still to come, then the close's delivery. The process must end within a second.
constexpr int kExitBudgetMs = 400;
constexpr unsigned long kExitPollMs = 5;

QDBusMessage notificationCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

QDBusMessage closeCall(std::uint32_t id) {
  QDBusMessage call = notificationCall(QStringLiteral("CloseNotification"));
  call << id;
  return call;
}

}  // namespace

DesktopNotification::DesktopNotification()
    : signals_([this](const QDBusMessage& message) { received(message); }) {}

DesktopNotification::~DesktopNotification() {
  withdrawBeforeExit();
}

void DesktopNotification::show(const QString& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    qCInfo(lcNotification).noquote() << "no session bus: the notification goes nowhere";
    return;
  }
  listen();
  if (!playsSounds_) askCapabilities();  // for this notification if in time, else the next
  send(message);
}

void DesktopNotification::listen() {
  if (listening_) return;
  listening_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  owner_ = std::make_unique<QDBusServiceWatcher>(kService, bus,
                                                 QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(
      owner_.get(), &QDBusServiceWatcher::serviceOwnerChanged, &replies_,
      [this](const QString&, const QString&, const QString& owner) { ownerChanged(owner); });
  // Any sender: the signals are matched to the owner that gave the number, which asking the
  // bus for the owner here (a call that would wait) could not do better.
  for (const char* name : {"NotificationClosed", "ActionInvoked", "ActivationToken"}) {
    if (!signals_.connect(bus, QString(), kPath, kService, QString::fromLatin1(name))) {
      qCWarning(lcNotification).noquote()
          << "could not listen to the signal" << name << "-" << bus.lastError().message();
    }
  }
}

void DesktopNotification::askCapabilities() {
  if (asking_) return;
  asking_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  whenAnswered<QDBusPendingReply<QStringList>>(
      bus, notificationCall(QStringLiteral("GetCapabilities")), kCapabilitiesTimeoutMs, replies_,
      [this, owners = owners_](const QDBusPendingReply<QStringList>& reply) {
        asking_ = false;
        if (owners == owners_) playsSounds_ = reply.value().contains(QStringLiteral("sound"));
      },
      [this](const QDBusError& error) {
        asking_ = false;
        qCInfo(lcNotification).noquote()
            << "GetCapabilities failed:" << error.name() << "-" << error.message();
      });
}

void DesktopNotification::send(const QString& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString appId = QGuiApplication::desktopFileName();
  // The menu entry lets the desktop name and group the notification under the program.
  QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                    {QStringLiteral("urgency"), QVariant::fromValue(kCritical)}};
  // Until the service says it plays no sounds, it is asked to play none: a service ignores
  // a hint it does not know, and two sounds at once would be one too many.
  if (playsSounds_ != false) hints.insert(QStringLiteral("suppress-sound"), true);
  const QStringList actions{kDefaultAction, QStringLiteral("Zobrazit minutku")};
  const std::uint32_t replaces = tracker_.replacesId();
  QDBusMessage call = notificationCall(QStringLiteral("Notify"));
  call << QStringLiteral("minutka") << replaces << appId << message << QString() << actions << hints
       << kServerDecidesTimeout;
  const std::uint64_t number = tracker_.sending();
  latestCall_ = number;
  latest_ = whenAnswered<QDBusPendingReply<std::uint32_t>>(
      bus, call, kNotifyTimeoutMs, replies_,
      [this, number](const QDBusPendingReply<std::uint32_t>& reply) {
        answered(number, reply.value(), reply.reply().service());
      },
      [this, number](const QDBusError& error) {
        tracker_.failed(number);
        qCWarning(lcNotification).noquote()
            << "Notify failed:" << error.name() << "-" << error.message();
      });
}

void DesktopNotification::answered(std::uint64_t call, std::uint32_t id, const QString& sender) {
  for (const std::uint32_t superseded : tracker_.answered(call, id, sender)) close(superseded);
}

void DesktopNotification::withdraw() {
  for (const std::uint32_t id : tracker_.withdraw()) close(id);
}

void DesktopNotification::close(std::uint32_t id) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  whenAnswered<QDBusPendingReply<>>(
      bus, closeCall(id), kCloseTimeoutMs, replies_, [](const QDBusPendingReply<>&) {},
      [id](const QDBusError& error) {
        // Also the answer of a service whose notification is gone already.
        qCInfo(lcNotification).noquote()
            << "CloseNotification" << id << "failed:" << error.name() << "-" << error.message();
      });
}

void DesktopNotification::received(const QDBusMessage& message) {
  const NotificationTracker::Answer answer =
      tracker_.heard(message.service(), message.member(), message.signature(), message.arguments());
  if (answers_ == nullptr) return;
  switch (answer.kind) {
    case NotificationTracker::Answer::Kind::Dismissed:
      answers_->notificationDismissed();
      break;
    case NotificationTracker::Answer::Kind::Clicked:
      answers_->notificationClicked(answer.activationToken);
      break;
    case NotificationTracker::Answer::Kind::None:
      break;
  }
}

void DesktopNotification::ownerChanged(const QString& owner) {
  qCInfo(lcNotification).noquote()
      << "the notification service is now" << (owner.isEmpty() ? QStringLiteral("gone") : owner);
  tracker_.ownerChanged(owner);
  ++owners_;
  playsSounds_.reset();  // the next owner may be another program
}

void DesktopNotification::withdrawBeforeExit() {
  if (!listening_) return;  // never shown
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  const QDeadlineTimer deadline(kExitBudgetMs);
  std::vector<std::uint32_t> shown = tracker_.withdraw();
  // The event loop has stopped: a number still to come is read from the call itself.
  if (tracker_.waiting() && latest_) {
    while (!latest_->isFinished() && !deadline.hasExpired()) QThread::msleep(kExitPollMs);
    const QDBusPendingReply<std::uint32_t> reply = *latest_;
    if (reply.isFinished() && reply.isValid()) {
      for (const std::uint32_t id :
           tracker_.answered(latestCall_, reply.value(), reply.reply().service())) {
        shown.push_back(id);
      }
    }
  }
  for (const std::uint32_t id : shown) {
    // Waits until the service has it, so that it leaves before the connection closes.
    const int left = static_cast<int>(deadline.remainingTime());
    if (left <= 0) break;
    const QDBusMessage answer = bus.call(closeCall(id), QDBus::Block, left);
    if (answer.type() == QDBusMessage::ErrorMessage) {
      qCInfo(lcNotification).noquote()
          << "CloseNotification" << id << "at the end failed:" << answer.errorName() << "-"
          << answer.errorMessage();
    }
  }
}

}  // namespace desktop
