#pragma once

#include <QStyle>
#include <QWidget>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "model/form.h"
#include "window/controls/control_view.h"
#include "window/errors/event_guard.h"
#include "window/form/focus_handoff.h"
#include "window/pictures/picture_cache.h"

namespace window {

// The form on screen: a top-level window whose fixed client area holds one widget per
// visible kind of control, at its description's place. Labels lie on the window's own
// surface below every other control. It mirrors each property change of the form into
// the control's widget and hands user actions to the model through the guard.
class FormWindow final : public QWidget, public model::FormObserver {
 public:
  FormWindow(model::Form& form, EventGuard& guard);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;

  // The widget showing the named control; nullptr for a timer or an unknown name.
  QWidget* widgetFor(std::string_view name) const;

  // Gives the focus to the first control in tab order that can take it, as on opening.
  void focusFirst();

 private:
  struct View {
    const model::Control* control;
    QWidget* widget;  // owned by this window, as its child
    ControlView* view;
  };
  template <class Widget, class... Args>
  void addView(const model::Control& control, Args&&... args);
  void setUpTabOrder();
  // Draws every hidden label and picture box once, off screen, so that its first showing
  // costs no more than later ones: its font is opened, its glyphs are drawn and its
  // picture is decoded ahead.
  void drawHiddenViewsOnce();
  // The first control after `widget` in tab order, wrapping around, that can take the
  // focus; nullptr when there is none.
  QWidget* focusableAfter(QWidget* widget) const;

  model::Form& form_;
  EventGuard& guard_;
  FocusHandoff focusHandoff_;
  std::unique_ptr<QStyle> scrollBarStyle_;
  PictureCache pictures_;
  std::vector<View> views_;
  std::vector<QWidget*> tabOrder_;
  bool hiddenViewsDrawn_ = false;
};

}  // namespace window
