#pragma once

#include "core/unseen_plan.h"
#include "desktop/screen_saver/screen_saver_watch.h"
#include "window/runtime.h"
#include "window/visibility/window_sight.h"

namespace app {

// Tells the timers' plan whether anyone can see the window: the window system's word on
// the window itself, and no screen saver or lock screen over it, as the desktop says. A
// window seen again ticks what it missed at once, before Qt paints it; a screen reader
// asking for a label's text while nobody sees the window gets it up to date.
class WindowSeen {
 public:
  // After the window is shown.
  WindowSeen(window::QtRuntime& runtime, core::UnseenPlan& plan);
  ~WindowSeen();
  WindowSeen(const WindowSeen&) = delete;
  WindowSeen& operator=(const WindowSeen&) = delete;

 private:
  void update();
  void bringLabelsUpToDate();

  window::QtRuntime& runtime_;
  core::UnseenPlan& plan_;
  desktop::ScreenSaverWatch screenSaver_;
  window::WindowSight sight_;  // after the screen saver, which its first word reads
};

}  // namespace app
