#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/clock.h"
#include "model/form.h"

class QWidget;

namespace desktop {

// What the program's entry on the taskbar or dock shows besides its icon.
struct TaskbarState {
  double progress = 0.0;  // the fraction of the countdown gone, 0 to 1
  bool progressVisible = false;
  bool urgent = false;  // highlighted until the person comes back to the window
  bool operator==(const TaskbarState&) const = default;
};

// The desktop's taskbar entry: the LauncherEntry signal on the session bus, or a test's
// record.
class TaskbarEntry {
 public:
  virtual ~TaskbarEntry() = default;
  virtual void show(const TaskbarState& state) = 0;
};

// Shows the countdown on the taskbar: its progress while it runs, as the countdown label
// turns over, only when the bar has grown by a 24th, and never sooner than a second after
// the entry's last message (a turn that comes sooner is left to the next turn). At
// completion the progress is hidden (the highlight says "done", a full bar would only
// repeat it), and the entry turns urgent where the window is not the active one, until it
// is activated or a countdown starts: the person at the window sees the completion there.
// A STOP clears it. The entry gets the form's state after each of its events, never the
// steps within one: a completion is a single change from running to urgent. It only
// observes; the form's handlers know nothing of it.
class TaskbarProgress final : public model::FormObserver {
 public:
  // `clock` measures the quiet between messages (its steady side).
  TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry,
                  const model::Clock& clock);
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;

 private:
  void change(const TaskbarState& state);
  void flush();
  double progressShown() const;

  model::Form& form_;
  QWidget& window_;
  TaskbarEntry& entry_;
  model::Timer& countdown_;
  model::Label& remaining_;
  model::Label& message_;
  model::VScrollBar& hours_;
  model::VScrollBar& minutes_;
  model::VScrollBar& seconds_;
  const model::Clock& clock_;
  TaskbarState state_;  // what the form shows now
  TaskbarState shown_;  // what the entry was last given
  bool flushPending_ = false;
  // No progress step goes out before this steady instant: the entry heard from us less
  // than a second ago.
  std::int64_t quietUntil_ = 0;
  QObject context_;
};

}  // namespace desktop
