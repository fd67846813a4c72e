#include "desktop/taskbar/shared_taskbar_entry.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <vector>

#include "desktop/taskbar/logging.h"

namespace desktop {
namespace {

const QString kSignal = QStringLiteral("State");
const QString kSignature = QStringLiteral("bbdbx");
// NameHasOwner is answered by the bus itself, at once unless it is stuck.
constexpr int kBusTimeoutMs = 2000;

}  // namespace

SharedTaskbarEntry::SharedTaskbarEntry(core::CountdownWatch& countdown, TaskbarEntry& entry,
                                       const QString& appId)
    : countdown_(countdown),
      entry_(entry),
      bus_(QDBusConnection::sessionBus()),
      path_(QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/')) +
            QStringLiteral("/Timer")),
      interface_(appId + QStringLiteral(".Timer")),
      leaving_(QString(), bus_, QDBusServiceWatcher::WatchForUnregistration) {
  countdown_.addObserver(*this);
  if (!bus_.isConnected()) {
    qCInfo(lcTaskbar) << "no session bus: the taskbar entry is this timer's alone";
    return;
  }
  connect(&leaving_, &QDBusServiceWatcher::serviceUnregistered, this, &SharedTaskbarEntry::forget);
  if (!bus_.connect(QString(), QString(), interface_, kSignal, kSignature, this,
                    SLOT(heard(QDBusMessage)))) {
    qCWarning(lcTaskbar) << "cannot hear the other timers:" << bus_.lastError().message();
    return;
  }
  // The match for their answers is in place before the question: the bus handles one
  // connection's messages in order.
  publish(/*asking=*/true);
}

// Others left behind take over as this timer leaves the bus; the last one clears the entry,
// which a dock may keep after its sender has gone.
SharedTaskbarEntry::~SharedTaskbarEntry() {
  countdown_.removeObserver(*this);
  if (others_.empty() && sending_ && sent_ != TaskbarState{}) entry_.show({});
}

void SharedTaskbarEntry::show(const TaskbarState& state) {
  own_.shown = state;
  ownChanged();
}

// A countdown's end moves with its bars and at a new start; it matters only while its
// progress shows, and its next step publishes it anyway, unless the step is no step.
void SharedTaskbarEntry::countdownStarted(const core::Countdown& countdown) {
  own_.endsAtSteadyMs = countdown.endsAtSteadyMs;
  if (own_.shown.progressVisible) ownChanged();
}

void SharedTaskbarEntry::secondPassed(const core::Countdown& countdown) {
  countdownStarted(countdown);
}

void SharedTaskbarEntry::ownChanged() {
  if (own_ != published_) publish(/*asking=*/false);
  sendShared();
}

void SharedTaskbarEntry::publish(bool asking) {
  published_ = own_;
  if (!bus_.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(path_, interface_, kSignal);
  signal << asking << own_.shown.progressVisible << own_.shown.progress << own_.shown.urgent
         << static_cast<qint64>(own_.endsAtSteadyMs);
  if (!bus_.send(signal)) {
    qCWarning(lcTaskbar) << "cannot tell the other timers:" << bus_.lastError().message();
  }
}

void SharedTaskbarEntry::heard(const QDBusMessage& message) {
  const QString timer = message.service();
  if (timer == bus_.baseService()) return;
  const QList<QVariant> args = message.arguments();
  if (args.size() != 5) return;  // the signature was matched
  const TimerState state{.shown = {.progress = args[2].toDouble(),
                                   .progressVisible = args[1].toBool(),
                                   .urgent = args[3].toBool()},
                         .endsAtSteadyMs = args[4].toLongLong()};
  const bool known = others_.count(timer) != 0;
  others_[timer] = state;
  if (!known) {
    leaving_.addWatchedService(timer);
    confirmPresent(timer);
  }
  if (args[0].toBool()) publish(/*asking=*/false);
  sendShared();
}

// A timer that left between its signal and the watch on its name would stay for good: the
// bus is asked once whether it is still there.
void SharedTaskbarEntry::confirmPresent(const QString& timer) {
  QDBusMessage question = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  question << timer;
  auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(question, kBusTimeoutMs), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, timer](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<bool> present = *call;
            if (present.isError()) {
              qCWarning(lcTaskbar) << "cannot ask whether timer" << timer
                                   << "is still there:" << present.error().message();
            } else if (!present.value()) {
              forget(timer);
            }
          });
}

void SharedTaskbarEntry::forget(const QString& timer) {
  leaving_.removeWatchedService(timer);
  if (others_.erase(timer) == 0) return;
  sendShared();
}

void SharedTaskbarEntry::sendShared() {
  std::vector<TimerState> all{own_};
  std::vector<QString> names;
  for (const auto& [name, state] : others_) {
    all.push_back(state);
    names.push_back(name);
  }
  if (!sendsForAll(bus_.isConnected() ? bus_.baseService() : QString(), names)) {
    sending_ = false;
    return;
  }
  const TaskbarState shared = sharedState(all);
  // Taking over from a timer that left, what the entry shows is that one's: send anyway.
  if (sending_ && shared == sent_) return;
  sending_ = true;
  sent_ = shared;
  entry_.show(shared);
}

}  // namespace desktop
