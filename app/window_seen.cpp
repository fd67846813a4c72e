/*
 * Joins two signals, the sight of the window and the screen saver, into the one seen flag that the
 * timers' plan works by, and replans only when that flag changes.
 */
#include "app/window_seen.h"

#include "window/accessibility/accessible_factory.h"

namespace app {

WindowSeen::WindowSeen(window::QtRuntime& runtime, core::UnseenPlan& plan)
    : runtime_(runtime),
      plan_(plan),
      screenSaver_([this] { update(); }),
      sight_(runtime.topLevel(), [this] { update(); }) {
  window::beforeLabelsAreRead([this] { bringLabelsUpToDate(); });
  update();
}

WindowSeen::~WindowSeen() {
  // Unhooked first, since the hook calls into this object.
  window::beforeLabelsAreRead({});
  plan_.setSeen(true);
}

void WindowSeen::update() {
  const bool seen = sight_.seen() && !screenSaver_.active();
  if (seen == plan_.seen()) return;
  plan_.setSeen(seen);
  runtime_.time().replan();
}

void WindowSeen::bringLabelsUpToDate() {
  if (plan_.seen()) return;
  // Seen for just one replan, which lets the labels catch up, then unseen again.
  plan_.setSeen(true);
  runtime_.time().replan();
  plan_.setSeen(false);
  runtime_.time().replan();
}

}  // namespace app
