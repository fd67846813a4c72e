#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <map>

#include "core/countdown_watch.h"
#include "desktop/taskbar/shared_state.h"
#include "desktop/taskbar/taskbar_progress.h"

class QDBusMessage;

namespace desktop {

// The taskbar entry that every timer running on the session bus shares. Each timer
// broadcasts its own state as the signal State(b asking, b progressVisible, d progress,
// b urgent, x endsAtSteadyMs) on the interface "<app id>.Timer", and hears everyone else's
// by the sender's unique bus name. A timer that joins asks (asking true), and each that
// hears the question answers with its state. The one longest on the bus sends the state of
// all of them to the desktop's entry; when a timer leaves the bus, killed or closed, the
// bus tells the others at once (name-owner changes), its state goes, and the next one in
// line takes over. Nothing is sent while nothing changes. Alone, or without a bus, a timer
// sends its own state as it is, and clears the entry when it ends.
class SharedTaskbarEntry final : public QObject, public TaskbarEntry, public core::CountdownEvents {
  Q_OBJECT

 public:
  // `entry`: the desktop's, given the shared state. `appId`: the program's name on the
  // desktop, which names the timers' interface.
  SharedTaskbarEntry(core::CountdownWatch& countdown, TaskbarEntry& entry, const QString& appId);
  ~SharedTaskbarEntry() override;
  SharedTaskbarEntry(const SharedTaskbarEntry&) = delete;
  SharedTaskbarEntry& operator=(const SharedTaskbarEntry&) = delete;

  // This timer's own state.
  void show(const TaskbarState& state) override;

  // This timer's end, which decides whose progress shows.
  void countdownStarted(const core::Countdown& countdown) override;
  void secondPassed(const core::Countdown& countdown) override;
  void completed(const core::Completion&) override {}
  void stopped() override {}

 private Q_SLOTS:
  void heard(const QDBusMessage& message);

 private:
  void ownChanged();
  void publish(bool asking);
  void forget(const QString& timer);
  void confirmPresent(const QString& timer);
  void sendShared();

  core::CountdownWatch& countdown_;
  TaskbarEntry& entry_;
  QDBusConnection bus_;
  QString path_;
  QString interface_;
  TimerState own_;
  TimerState published_;                  // what the others last heard of this timer
  std::map<QString, TimerState> others_;  // by unique bus name
  QDBusServiceWatcher leaving_;
  // Whether this timer sends the entry's state, and what it sent last. Alone at the start,
  // it is the one, and the entry shows nothing.
  bool sending_ = true;
  TaskbarState sent_;
};

}  // namespace desktop
