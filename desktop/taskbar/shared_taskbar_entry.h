#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/countdown_watch.h"
#include "desktop/bus/bus_signals.h"
#include "desktop/taskbar/entry_pacing.h"
#include "desktop/taskbar/leader_link.h"
#include "desktop/taskbar/peer_states.h"
#include "desktop/taskbar/shared_state.h"
#include "desktop/taskbar/taskbar_entry.h"
#include "model/clock.h"

class QDBusMessage;

namespace desktop {

// The taskbar entry that every timer running on the session bus shares. The timers queue
// for the well-known name "<app id>.TaskbarLeader"; its owner, the leader, sends the
// state of all of them to the desktop's entry, and the bus hands the name to the next in
// line when the leader ends. Each other timer, a follower, hands its own state to the
// leader by the method State(b progressVisible, d progress, b urgent, x endsAtSteadyMs,
// x toldAtSteadyMs, b alone) -> b wantsSteps of the interface "<app id>.Timer", and the
// leader calls Ask() on a follower whose progress it comes to show, or whose state it
// missed, for its state and steps (LeaderLink has when).
// Where the leader does not answer within a second (stopped, stuck, or no timer at all),
// the follower sends its own state to the entry itself until an answer comes. What the
// entry hears is paced as one timer's steps are (EntryPacing), and what peers say is taken
// only fresh, well formed and at a bounded rate (PeerStates). Nothing is sent while
// nothing changes, and a timer alone sends nothing but the entry's own messages. A timer
// that ends clears the entry, unless another it has heard from will show something.
// Without a bus, a timer sends its own state as it is.
class SharedTaskbarEntry final : public TaskbarEntry, public core::CountdownEvents {
 public:
  // `entry`: the desktop's, given the shared state. `appId`: the program's name on the
  // desktop, which names the timers' interface. `clock`: its steady side is the one the
  // countdown's end is measured on.
  SharedTaskbarEntry(core::CountdownWatch& countdown, TaskbarEntry& entry, const QString& appId,
                     const model::Clock& clock);
  ~SharedTaskbarEntry() override;
  SharedTaskbarEntry(const SharedTaskbarEntry&) = delete;
  SharedTaskbarEntry& operator=(const SharedTaskbarEntry&) = delete;

  // This timer's own state.
  void show(const TaskbarState& state) override;

  // This timer's end, which decides whose progress shows.
  void countdownStarted(const core::Countdown& countdown) override;
  void secondPassed(const core::Countdown& countdown) override;

 private:
  class Calls;
  enum class Role { Alone, Leading, Following };

  void ownChanged(bool stepOnly);
  void requestLeadership();
  void lead(bool takingOver);
  void ownerChanged(const QDBusMessage& message);
  void tell();
  void heard(const QDBusMessage& message);
  void asked();
  void askForSteps(const QString& peer);
  void confirmPresent(const QString& peer);
  void forget(const QString& peer);
  void flush();

  core::CountdownWatch& countdown_;
  TaskbarEntry& entry_;
  const model::Clock& clock_;
  QDBusConnection bus_;
  QString path_;
  QString interface_;
  QString leaderName_;
  Role role_ = Role::Alone;
  TimerState own_;
  PeerStates peers_;
  std::optional<QString> shownPeer_;  // the follower asked for its steps
  LeaderLink link_;
  EntryPacing pacing_;
  QObject context_;  // pending calls and timers die with us
  QTimer flushTimer_;
  BusSignals ownerChanges_{[this](const QDBusMessage& message) { ownerChanged(message); }};
  QDBusServiceWatcher leaving_;
  std::unique_ptr<Calls> calls_;
};

}  // namespace desktop
