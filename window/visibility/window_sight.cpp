#include "window/visibility/window_sight.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "window/visibility/x11_sight.h"

namespace window {

WindowSight::WindowSight(QWidget& topLevel, std::function<void()> changed)
    : window_(topLevel.windowHandle()), changed_(std::move(changed)) {
  if (window_ == nullptr) return;
  // On the QWindow itself: its Expose comes here before the widgets paint for it.
  window_->installEventFilter(this);
  if (QGuiApplication::platformName() == u"xcb") {
    x11_ = std::make_unique<X11Sight>(topLevel.winId(), [this] { update(); });
  }
  update();
}

WindowSight::~WindowSight() {
  if (window_ != nullptr) window_->removeEventFilter(this);
}

bool WindowSight::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Expose) update();
  return false;
}

void WindowSight::update() {
  // Qt has taken the expose's news by the time the event is sent.
  bool seen = window_ != nullptr && window_->isExposed();
  if (x11_) seen = seen && !x11_->covered() && !x11_->saverOn();
  if (seen == seen_) return;
  seen_ = seen;
  if (changed_) changed_();
}

}  // namespace window
