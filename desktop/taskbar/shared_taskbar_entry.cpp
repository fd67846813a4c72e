#include "desktop/taskbar/shared_taskbar_entry.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>

#include "desktop/bus/when_answered.h"
#include "desktop/taskbar/logging.h"

namespace desktop {
namespace {

const QString kDaemon = QStringLiteral("org.freedesktop.DBus");
const QString kDaemonPath = QStringLiteral("/org/freedesktop/DBus");
const QString kState = QStringLiteral("State");
const QString kStateSignature = QStringLiteral("bdbxxb");
const QString kAsk = QStringLiteral("Ask");
// The bus answers for itself at once unless it is stuck.
constexpr int kBusTimeoutMs = 2000;
// A leader that takes longer is stopped or stuck: the dock would wait for it.
constexpr int kAnswerWithinMs = 1000;
// RequestName's answers: the name is ours, or we wait in its queue.
constexpr uint kPrimaryOwner = 1;
constexpr uint kInQueue = 2;
// A new leader hears from the followers within a moment of the bus handing it the name;
// what it sends after that shows them too.
constexpr int kTakeOverAfterMs = 100;

bool showsSomething(const TaskbarState& state) {
  return state.progressVisible || state.urgent;
}

}  // namespace

// The timers' calls to this one. Every call is answered, or not, by the entry itself:
// none gets Qt's automatic error, so no caller can make this timer send by calling.
class SharedTaskbarEntry::Calls final : public QDBusVirtualObject {
 public:
  explicit Calls(SharedTaskbarEntry& entry) : entry_(entry) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.type() != QDBusMessage::MethodCallMessage ||
        message.interface() != entry_.interface_) {
      return true;
    }
    if (message.member() == kState && message.signature() == kStateSignature) {
      entry_.heard(message);
    } else if (message.member() == kAsk && message.signature().isEmpty()) {
      entry_.asked();
    }
    return true;
  }

 private:
  SharedTaskbarEntry& entry_;
};

SharedTaskbarEntry::SharedTaskbarEntry(core::CountdownWatch& countdown, TaskbarEntry& entry,
                                       const QString& appId, const model::Clock& clock)
    : countdown_(countdown),
      entry_(entry),
      clock_(clock),
      bus_(QDBusConnection::sessionBus()),
      path_(QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/')) +
            QStringLiteral("/Timer")),
      interface_(appId + QStringLiteral(".Timer")),
      leaderName_(appId + QStringLiteral(".TaskbarLeader")),
      leaving_(QString(), bus_, QDBusServiceWatcher::WatchForUnregistration),
      calls_(std::make_unique<Calls>(*this)) {
  countdown_.addObserver(*this);
  flushTimer_.setSingleShot(true);
  QObject::connect(&flushTimer_, &QTimer::timeout, &context_, [this] { flush(); });
  QObject::connect(&leaving_, &QDBusServiceWatcher::serviceUnregistered, &context_,
                   [this](const QString& peer) { forget(peer); });
  if (!bus_.isConnected()) {
    qCInfo(lcTaskbar) << "no session bus: the taskbar entry is this timer's alone";
    return;
  }
  requestLeadership();
}

SharedTaskbarEntry::~SharedTaskbarEntry() {
  countdown_.removeObserver(*this);
  if (bus_.isConnected()) bus_.unregisterObject(path_);
  const bool sending = role_ == Role::Following ? link_.alone() : true;
  if (!sending) return;
  // The next leader in line shows what another timer shows; a dock may keep what its
  // sender left behind, so the last one clears it.
  if (role_ == Role::Leading && peers_.anyShows(clock_.steadyMs())) return;
  if (pacing_.last() != TaskbarState{}) entry_.show({});
}

void SharedTaskbarEntry::requestLeadership() {
  if (!bus_.registerVirtualObject(path_, calls_.get())) {
    qCWarning(lcTaskbar) << "cannot take the other timers' calls:" << bus_.lastError().message();
    return;
  }
  // The match is in place before the question: the bus handles one connection's messages
  // in order, so no change of the name's owner goes unheard.
  if (!ownerChanges_.connect(bus_, kDaemon, kDaemonPath, kDaemon,
                             QStringLiteral("NameOwnerChanged"), {leaderName_},
                             QStringLiteral("sss"))) {
    qCWarning(lcTaskbar) << "cannot follow the taskbar's leader:" << bus_.lastError().message();
    return;
  }
  QDBusMessage request =
      QDBusMessage::createMethodCall(kDaemon, kDaemonPath, kDaemon, QStringLiteral("RequestName"));
  request << leaderName_ << uint{0};  // wait in the queue; give the name up to no one
  whenAnswered<QDBusPendingReply<uint>>(
      bus_, request, kBusTimeoutMs, context_,
      [this](const QDBusPendingReply<uint>& reply) {
        if (reply.value() == kPrimaryOwner) {
          lead(/*takingOver=*/false);
        } else if (reply.value() == kInQueue && role_ == Role::Alone) {
          role_ = Role::Following;
          if (link_.leaderChanged(showsSomething(own_.shown))) tell();
        }
      },
      [](const QDBusError& error) {
        qCWarning(lcTaskbar) << "cannot queue for the taskbar's leadership:" << error.message();
      });
}

void SharedTaskbarEntry::lead(bool takingOver) {
  if (role_ == Role::Leading) return;
  role_ = Role::Leading;
  if (!takingOver) {
    flush();
    return;
  }
  // What the entry shows is the last leader's.
  pacing_.forget();
  flushTimer_.start(kTakeOverAfterMs);
}

void SharedTaskbarEntry::ownerChanged(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  if (args.size() != 3 || args[0].toString() != leaderName_) return;
  const QString owner = args[2].toString();
  if (owner == bus_.baseService()) {
    lead(/*takingOver=*/!args[1].toString().isEmpty());
  } else if (role_ == Role::Following && !owner.isEmpty()) {
    if (link_.leaderChanged(showsSomething(own_.shown))) tell();
  }
}

void SharedTaskbarEntry::show(const TaskbarState& state) {
  const TaskbarState before = own_.shown;
  if (state == before) return;
  own_.shown = state;
  ownChanged(before.progressVisible && state.progressVisible && before.urgent == state.urgent);
}

// A countdown's end moves with its bars and at a new start; it matters only while its
// progress shows, and its next step tells it anyway, unless the step is no step.
void SharedTaskbarEntry::countdownStarted(const core::Countdown& countdown) {
  if (own_.endsAtSteadyMs == countdown.endsAtSteadyMs) return;
  own_.endsAtSteadyMs = countdown.endsAtSteadyMs;
  if (own_.shown.progressVisible) ownChanged(/*stepOnly=*/false);
}

void SharedTaskbarEntry::secondPassed(const core::Countdown& countdown) {
  countdownStarted(countdown);
}

void SharedTaskbarEntry::ownChanged(bool stepOnly) {
  if (role_ == Role::Following && link_.changed(stepOnly)) tell();
  flush();
}

void SharedTaskbarEntry::tell() {
  QDBusMessage call = QDBusMessage::createMethodCall(leaderName_, path_, interface_, kState);
  call << own_.shown.progressVisible << own_.shown.progress << own_.shown.urgent
       << static_cast<qint64>(own_.endsAtSteadyMs) << static_cast<qint64>(clock_.steadyMs())
       << link_.alone();
  whenAnswered<QDBusPendingReply<bool>>(
      bus_, call, kAnswerWithinMs, context_,
      [this](const QDBusPendingReply<bool>& reply) {
        if (link_.answered(reply.value())) tell();
      },
      [this](const QDBusError& error) {
        const bool wasAlone = link_.alone();
        const bool again = link_.unanswered();
        if (!wasAlone) {
          qCInfo(lcTaskbar) << "the taskbar's leader does not answer, this timer shows its own:"
                            << error.message();
          pacing_.forget();
          flush();
        }
        if (again) tell();
      });
}

void SharedTaskbarEntry::heard(const QDBusMessage& message) {
  if (role_ != Role::Leading) return;  // the caller finds out by the missing answer
  const QString peer = message.service();
  const QList<QVariant> args = message.arguments();
  const TimerState state{.shown = {.progress = args[1].toDouble(),
                                   .progressVisible = args[0].toBool(),
                                   .urgent = args[2].toBool()},
                         .endsAtSteadyMs = args[3].toLongLong()};
  const std::int64_t now = clock_.steadyMs();
  const PeerStates::Taken taken = peers_.take(peer, state, args[4].toLongLong(), now);
  if (taken == PeerStates::Taken::Refused) return;
  if (taken == PeerStates::Taken::Stale) {
    // Its caller stopped waiting and sends its own state to the entry; it hears that
    // this timer is back from the answer to its next call.
    askForSteps(peer);
    return;
  }
  if (taken == PeerStates::Taken::New) {
    leaving_.addWatchedService(peer);
    confirmPresent(peer);
  }
  // It showed its own state on the entry: what the entry shows now is unknown.
  if (args[5].toBool()) pacing_.forget();
  const bool wantsSteps = peers_.shownPeer(own_, now) == peer;
  if (wantsSteps) shownPeer_ = peer;
  bus_.send(message.createReply(wantsSteps));
  // A flood of calls goes to the entry as one state.
  if (!flushTimer_.isActive()) flushTimer_.start(0);
}

void SharedTaskbarEntry::asked() {
  if (role_ == Role::Following && link_.asked(clock_.steadyMs())) tell();
}

void SharedTaskbarEntry::askForSteps(const QString& peer) {
  // Sent without an answer expected: the follower's State is the answer, with its steps
  // until the leader's answer says otherwise.
  bus_.send(QDBusMessage::createMethodCall(peer, path_, interface_, kAsk));
}

// A timer that left between its call and the watch on its name would stay for good: the
// bus is asked once whether it is still there.
void SharedTaskbarEntry::confirmPresent(const QString& peer) {
  QDBusMessage question =
      QDBusMessage::createMethodCall(kDaemon, kDaemonPath, kDaemon, QStringLiteral("NameHasOwner"));
  question << peer;
  whenAnswered<QDBusPendingReply<bool>>(
      bus_, question, kBusTimeoutMs, context_,
      [this, peer](const QDBusPendingReply<bool>& present) {
        if (!present.value()) forget(peer);
      },
      [peer](const QDBusError& error) {
        qCWarning(lcTaskbar) << "cannot ask whether timer" << peer
                             << "is still there:" << error.message();
      });
}

void SharedTaskbarEntry::forget(const QString& peer) {
  leaving_.removeWatchedService(peer);
  if (!peers_.forget(peer)) return;
  if (shownPeer_ == peer) shownPeer_.reset();
  flush();
}

void SharedTaskbarEntry::flush() {
  const std::int64_t now = clock_.steadyMs();
  TaskbarState wanted;
  if (role_ == Role::Following) {
    if (!link_.alone()) return;
    wanted = own_.shown;
  } else {
    wanted = peers_.shared(own_, now);
    const std::optional<QString> shown = peers_.shownPeer(own_, now);
    if (shown != shownPeer_) {
      shownPeer_ = shown;
      if (shown) askForSteps(*shown);
    }
  }
  const std::optional<std::int64_t> due = pacing_.dueAt(wanted, now);
  if (!due) return;
  if (*due > now) {
    flushTimer_.start(static_cast<int>(*due - now));
    return;
  }
  flushTimer_.stop();
  pacing_.sent(wanted, now);
  entry_.show(wanted);
}

}  // namespace desktop
