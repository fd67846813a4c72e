#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace window {

// Keeps the keyboard focus on the spot where START and STOP take turns. A handler hides
// one and shows the other, in either order; left to Qt, the focus of a hidden button jumps
// to the next control in tab order (an egg button), and a second Space starts an egg
// instead of stopping. So a focused button that hides gives up the focus without it
// moving on, and when the event is over the focus goes to a button shown in the same
// event, or else to whatever follows the hidden one.
class FocusHandoff {
 public:
  // `next` gives the control that follows a widget in tab order and can take the focus.
  explicit FocusHandoff(std::function<QWidget*(QWidget*)> next) : next_(std::move(next)) {}

  // Before a button is hidden.
  void hiding(QWidget& button);
  // After a button is shown.
  void shown(QWidget& button);
  // After each event of the model, once its handlers have run.
  void eventEnded();

 private:
  std::function<QWidget*(QWidget*)> next_;
  QPointer<QWidget> hidden_;  // gave up the focus in this event
  std::vector<QPointer<QWidget>> shown_;
};

}  // namespace window
