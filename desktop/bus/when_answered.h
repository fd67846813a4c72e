#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <functional>

namespace desktop {

// Sends `call` without waiting, and calls `answered` with the reply or `failed` with the
// error, on the thread of `context`, unless `context` has gone by then. `timeoutMs` is how
// long the reply can be of use (QDBus's own default is 25 s): past it the call fails.
// Returns the call, which can be asked whether it is finished.
template <class Reply>
QDBusPendingCall whenAnswered(QDBusConnection& bus, const QDBusMessage& call, int timeoutMs,
                              QObject& context, std::function<void(const Reply&)> answered,
                              std::function<void(const QDBusError&)> failed) {
  const QDBusPendingCall pending = bus.asyncCall(call, timeoutMs);
  auto* watcher = new QDBusPendingCallWatcher(pending, &context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context,
                   [watcher, answered = std::move(answered), failed = std::move(failed)] {
                     const Reply reply = *watcher;
                     watcher->deleteLater();
                     if (reply.isValid()) {
                       answered(reply);
                     } else {
                       failed(reply.error());
                     }
                   });
  return pending;
}

}  // namespace desktop
