/*
 * Follows a fixed table of screen saver services and folds their states into one active().
 * Ownership comes first: a bus notice or the GetNameOwner answer reaches ownerIs(), which clears
 * the state and asks the new owner through askActive(). ActiveChanged signals go to received(),
 * and all these paths end in set(), which reports a change. The ownerChanges count ties each
 * pending answer to the owner it was asked about.
 */
#include "desktop/screen_saver/screen_saver_watch.h"

#include <QDBusConnection>
#include <QDBusPendingReply>

#include "desktop/bus/when_answered.h"
#include "desktop/screen_saver/logging.h"

namespace desktop {
namespace {

struct Service {
  const char* name;  // also the interface's name
  const char* path;
};
constexpr Service kServices[] = {
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.mate.ScreenSaver", "/org/mate/ScreenSaver"},
};
// An answer later than this is of no use: the person is back or the screen long blank.
constexpr int kAskTimeoutMs = 3000;

}  // namespace

ScreenSaverWatch::ScreenSaverWatch(std::function<void()> changed)
    : changed_(std::move(changed)), signals_([this](const QDBusMessage& m) { received(m); }) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus watched_ stays empty, so active() stays false and changed_ is never
  // called.
  if (!bus.isConnected()) return;
  watched_.reserve(std::size(kServices));
  // Filled completely before the next loop, whose lambdas keep references to the elements: growing
  // the vector after that could move them and leave those references dangling.
  for (const Service& service : kServices) {
    Watched& watched = watched_.emplace_back();
    watched.name = service.name;
    watched.path = service.path;
  }
  for (Watched& watched : watched_) {
    const QString name = QString::fromLatin1(watched.name);
    watched.watcher =
        std::make_unique<QDBusServiceWatcher>(name, bus, QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(watched.watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
                     [this, &watched](const QString&, const QString&, const QString& owner) {
                       ownerIs(watched, owner);
                     });
    // From any sender and path, of the one type: received() keeps the owner's alone.
    if (!signals_.connect(bus, QString(), QString(), name, QStringLiteral("ActiveChanged"), {},
                          QStringLiteral("b"))) {
      qCWarning(lcScreenSaver).noquote() << "could not listen to" << name;
    }
    // The count as the question goes out. If the watcher reports an owner first, the count goes
    // from 0 to 1 and the answer, still carrying 0, is dropped.
    const std::uint64_t changes = watched.ownerChanges;
    whenAnswered<QDBusPendingReply<QString>>(
        bus,
        QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"))
            << name,
        kAskTimeoutMs, *this,
        [this, &watched, changes](const QDBusPendingReply<QString>& reply) {
          // The bus's own word on a change since outranks this older answer.
          if (watched.ownerChanges == changes) ownerIs(watched, reply.value());
        },
        [](const QDBusError&) {});  // nobody owns it
  }
}

ScreenSaverWatch::~ScreenSaverWatch() = default;

bool ScreenSaverWatch::active() const {
  for (const Watched& watched : watched_) {
    if (watched.active) return true;
  }
  return false;
}

// The count rises before askActive() copies it, so an answer from the previous owner no longer
// matches. An empty owner means the service has left the bus, and its state then simply stays
// false.
void ScreenSaverWatch::ownerIs(Watched& watched, const QString& owner) {
  ++watched.ownerChanges;
  watched.owner = owner;
  set(watched, false);
  if (!owner.isEmpty()) askActive(watched);
}

void ScreenSaverWatch::askActive(Watched& watched) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString name = QString::fromLatin1(watched.name);
  const std::uint64_t changes = watched.ownerChanges;
  // Addressed to the unique name rather than the service's, so that the answer can come only from
  // the owner recorded here.
  whenAnswered<QDBusPendingReply<bool>>(
      bus,
      QDBusMessage::createMethodCall(watched.owner, QString::fromLatin1(watched.path), name,
                                     QStringLiteral("GetActive")),
      kAskTimeoutMs, *this,
      [this, &watched, changes](const QDBusPendingReply<bool>& reply) {
        if (watched.ownerChanges == changes) set(watched, reply.value());
      },
      [name](const QDBusError& error) {
        qCInfo(lcScreenSaver).noquote() << name << "GetActive failed:" << error.message();
      });
}

void ScreenSaverWatch::received(const QDBusMessage& message) {
  for (Watched& watched : watched_) {
    if (message.interface() != QLatin1String(watched.name)) continue;
    // While the owner is unknown no signal can be attributed, so it is dropped; the GetActive sent
    // once the owner is known fetches the state instead.
    if (watched.owner.isEmpty() || message.service() != watched.owner) {
      if (!spoofLogged_) {
        qCInfo(lcScreenSaver).noquote()
            << "ActiveChanged not believed: from" << message.service() << "- the owner of"
            << watched.name << "is" << watched.owner;
        spoofLogged_ = true;
      }
      return;
    }
    set(watched, message.arguments().front().toBool());
    return;
  }
}

void ScreenSaverWatch::set(Watched& watched, bool active) {
  // Compares the combined state, not this entry's: if one service is already active, a second one
  // turning on leaves active() true and changed_ is not called.
  const bool before = this->active();
  watched.active = active;
  if (this->active() != before && changed_) changed_();
}

}  // namespace desktop
