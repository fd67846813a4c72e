#pragma once

#include <QObject>

#include "model/form.h"

class QWidget;

namespace ui {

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
// turns over, at most once a second and only when the bar has grown by a 24th. At
// completion the entry turns urgent, with the progress hidden (the highlight says
// "done", a full bar would only repeat it), and plain again once the window is activated
// or a countdown starts. A STOP clears it. The entry gets the form's state after each of
// its events, never the steps within one: a completion is a single change from running to
// urgent. It only observes; the form's handlers know nothing of it.
class TaskbarProgress final : public model::FormObserver {
 public:
  TaskbarProgress(model::Form& form, QWidget& window, TaskbarEntry& entry);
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
  TaskbarState state_;  // what the form shows now
  TaskbarState shown_;  // what the entry was last given
  bool flushPending_ = false;
  QObject context_;
};

}  // namespace ui
