#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <memory>

class QWidget;

namespace window {

class X11Sight;

// Whether the top-level window can be seen, as far as the window system says: it is
// exposed (not minimised, on this desktop, mapped, and on Wayland still asked for frames),
// and on X11 not fully covered and not under the screen saver. A change is told before
// Qt paints what it exposes, so the frame drawn then can already be current.
class WindowSight final : public QObject {
 public:
  // Watches `topLevel`, which has been shown. `changed` runs on the GUI thread at each
  // change of seen().
  WindowSight(QWidget& topLevel, std::function<void()> changed);
  ~WindowSight() override;
  WindowSight(const WindowSight&) = delete;
  WindowSight& operator=(const WindowSight&) = delete;

  bool seen() const { return seen_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update();

  QPointer<QWindow> window_;
  std::function<void()> changed_;
  std::unique_ptr<X11Sight> x11_;
  bool seen_ = true;
};

}  // namespace window
