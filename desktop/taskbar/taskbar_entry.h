#pragma once

namespace desktop {

// What the program's entry on the taskbar or dock shows besides its icon.
struct TaskbarState {
  double progress = 0.0;  // the fraction of the countdown gone, 0 to 1
  bool progressVisible = false;
  bool urgent = false;  // highlighted until the person comes back to the window
  bool operator==(const TaskbarState&) const = default;
};

// The desktop's taskbar entry: the LauncherEntry signal on the session bus, the entry the
// timers share, or a test's record.
class TaskbarEntry {
 public:
  virtual ~TaskbarEntry() = default;
  virtual void show(const TaskbarState& state) = 0;
};

}  // namespace desktop
