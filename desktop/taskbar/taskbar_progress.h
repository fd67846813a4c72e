#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/countdown_watch.h"
#include "desktop/taskbar/taskbar_entry.h"
#include "model/clock.h"

class QWidget;

namespace desktop {

// Shows the countdown on the taskbar: its progress while it runs, as its seconds turn,
// only when the bar has grown by a 24th, and no sooner than 800 ms after the entry's last
// step, or than a little over a second after any other message (a turn that comes sooner
// is left to the next turn). At completion the progress is hidden (the highlight says
// "done", a full bar would only repeat it), and the entry turns urgent where the window is
// not the active one, until it is activated or a countdown starts: the person at the window
// sees the completion there. A STOP clears it. The entry gets the state after each of the
// form's events, never the steps within one: a completion is a single change from running
// to urgent.
class TaskbarProgress final : public core::CountdownEvents {
 public:
  // `clock` measures the quiet between messages (its steady side).
  TaskbarProgress(core::CountdownWatch& countdown, QWidget& window, TaskbarEntry& entry,
                  const model::Clock& clock);
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  void countdownStarted(const core::Countdown& countdown) override;
  void secondPassed(const core::Countdown& countdown) override;
  void completed(const core::Completion& completion) override;
  void stopped() override;

  // The steady instant of the countdown label's turn at which the entry's next progress
  // step goes out; none while no countdown runs or when its completion comes first.
  std::optional<std::int64_t> nextStepSteadyMs() const;

 private:
  struct Shown {
    TaskbarState state;
    std::int64_t quietUntil;
  };
  void change(const TaskbarState& state);
  // What the entry would be given by a flush at `now`, and the quiet after it; none when it
  // would be given nothing.
  std::optional<Shown> flushed(std::int64_t now) const;
  void flush();

  core::CountdownWatch& countdown_;
  QWidget& window_;
  TaskbarEntry& entry_;
  const model::Clock& clock_;
  TaskbarState state_;       // what the form shows now
  TaskbarState shown_;       // what the entry was last given
  core::Countdown current_;  // the running one, as last told
  bool flushPending_ = false;
  // No progress step goes out before this steady instant: the entry heard from us too
  // recently.
  std::int64_t quietUntil_ = 0;
  QObject context_;
};

}  // namespace desktop
