#pragma once

#include <QString>

#include "desktop/taskbar/taskbar_entry.h"

namespace desktop {

// The taskbar entry through the LauncherEntry signal on the session bus, which task
// managers and docks listen for and match to the program's menu entry. A signal needs no
// listener: where no task manager runs, the bus drops it, and without a bus nothing is
// sent.
class LauncherEntry final : public TaskbarEntry {
 public:
  // `desktopFileName`: the menu entry's name without ".desktop".
  explicit LauncherEntry(const QString& desktopFileName);
  void show(const TaskbarState& state) override;

 private:
  QString appUri_;
};

}  // namespace desktop
