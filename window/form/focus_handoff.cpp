#include "window/form/focus_handoff.h"

namespace window {

void FocusHandoff::hiding(QWidget& button) {
  // The window's focus widget, not the application's: the window may be inactive, and
  // the focus it remembers is the one it gets back on activation.
  if (button.window()->focusWidget() != &button) return;
  hidden_ = &button;
  button.clearFocus();
}

void FocusHandoff::shown(QWidget& button) {
  shown_.emplace_back(&button);
}

void FocusHandoff::eventEnded() {
  if (hidden_ != nullptr && hidden_->isHidden()) {
    QWidget* heir = nullptr;
    for (const QPointer<QWidget>& button : shown_) {
      if (button != nullptr && !button->isHidden()) {
        heir = button;
        break;
      }
    }
    if (heir == nullptr) heir = next_(hidden_);
    if (heir != nullptr) heir->setFocus(Qt::OtherFocusReason);
  }
  hidden_ = nullptr;
  shown_.clear();
}

}  // namespace window
