/*
 * Builds a widget for each label, button, scroll bar and picture box of a form and keeps them in
 * step with it. The constructor creates the views, derives the tab order from them and then
 * registers with the form and the guard. From then on propertyChanged() passes each change to the
 * matching view, and reports buttons that hide or appear to the focus handoff, which acts when the
 * guard says the event has ended.
 */
#include "window/form/form_window.h"

#include <QImage>
#include <QTimer>
#include <algorithm>

#include "window/controls/button_view.h"
#include "window/controls/fonts.h"
#include "window/controls/label_view.h"
#include "window/controls/picture_box_view.h"
#include "window/controls/scroll_bar_style.h"
#include "window/controls/scroll_bar_view.h"
#include "window/controls/units.h"
#include "window/pictures/window_icon.h"

namespace window {

// The window is appended as the last argument, so a view's constructor must take its parent there.
// The one pointer is stored twice, as the QWidget and as the ControlView it also is.
template <class Widget, class... Args>
void FormWindow::addView(const model::Control& control, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., this);
  views_.push_back({&control, widget, widget});
}

FormWindow::FormWindow(model::Form& form, EventGuard& guard)
    : form_(form),
      guard_(guard),
      focusHandoff_([this](QWidget* widget) { return focusableAfter(widget); }),
      scrollBarStyle_(std::make_unique<ScrollBarStyle>()) {
  installFontSubstitutes();
  setObjectName(toQString(form.name()));
  setWindowTitle(toQString(form.caption()));
  setWindowIcon(defaultWindowIcon());
  // The controls keep their places, so the window keeps its size, and the window manager is
  // asked for no maximise button, which would do nothing.
  setFixedSize(toPixels(form.description().clientWidth), toPixels(form.description().clientHeight));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  // A control that matches none of these casts, such as a timer, gets no view.
  for (const auto& owned : form.controls()) {
    model::Control& control = *owned;
    if (auto* label = dynamic_cast<model::Label*>(&control)) {
      addView<LabelView>(control, *label, toQFont(control.font()));
    } else if (auto* button = dynamic_cast<model::CommandButton*>(&control)) {
      addView<ButtonView>(control, *button, toQFont(control.font()), guard, pictures_);
    } else if (auto* bar = dynamic_cast<model::VScrollBar*>(&control)) {
      addView<ScrollBarView>(control, *bar, guard, scrollBarStyle_.get());
    } else if (auto* box = dynamic_cast<model::PictureBox*>(&control)) {
      addView<PictureBoxView>(control, *box, pictures_);
    }
  }
  // Labels are painted on the window's own surface, under the child controls.
  for (const View& view : views_) {
    // lower() moves a widget beneath all its siblings, so of two overlapping labels the later one
    // in the form ends up underneath.
    if (view.control->kind() == model::Kind::Label) view.widget->lower();
  }
  setUpTabOrder();
  // Registered only when the views and the tab order are complete, since a change or an ended
  // event may use both.
  form_.addObserver(*this);
  guard_.onEventEnded([this] { focusHandoff_.eventEnded(); });
}

// The hook captures this window and the form holds a reference to it, so both are undone first.
// The views are deleted here because the QWidget base would delete its children only after members
// such as scrollBarStyle_ and pictures_ were gone.
FormWindow::~FormWindow() {
  guard_.onEventEnded({});
  form_.removeObserver(*this);
  // The scroll bars go before the style they are drawn with.
  for (const View& view : views_) delete view.widget;
}

void FormWindow::propertyChanged(model::Control& control, model::PropertyId id) {
  // A timer set going is the first sign that something hidden may show (a countdown's
  // message), and it gives at least one interval before that: time enough to prepare.
  // After the event's own repaint, so the press shows at once.
  if (!hiddenViewsDrawn_ && control.kind() == model::Kind::Timer &&
      id == model::PropertyId::Enabled) {
    hiddenViewsDrawn_ = true;
    // Passing this window as context cancels the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { drawHiddenViewsOnce(); });
  }
  const bool buttonVisibility =
      id == model::PropertyId::Visible && control.kind() == model::Kind::CommandButton;
  for (const View& view : views_) {
    if (view.control != &control) continue;
    // isHidden() tells whether the widget itself was hidden, even while the window is not on
    // screen; isVisible() would be false for every view then.
    const bool wasHidden = view.widget->isHidden();
    // The model already has the new value while the widget still shows the old one. The handoff
    // must act in between, because once mirror() hides a focused button Qt moves the focus on.
    if (buttonVisibility && !wasHidden && !static_cast<model::CommandButton&>(control).Visible) {
      focusHandoff_.hiding(*view.widget);
    }
    view.view->mirror(id);
    if (buttonVisibility && wasHidden && !view.widget->isHidden()) {
      focusHandoff_.shown(*view.widget);
    }
  }
}

void FormWindow::drawHiddenViewsOnce() {
  const qreal ratio = devicePixelRatio();
  for (const View& view : views_) {
    const model::Kind kind = view.control->kind();
    if (!view.widget->isHidden() ||
        (kind != model::Kind::Label && kind != model::Kind::PictureBox)) {
      continue;
    }
    // Sized in device pixels: at a ratio of 1.5, a 100 by 20 view needs an image of 150 by 30. The
    // image itself is thrown away.
    QImage scratch(view.widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    view.widget->render(&scratch);
  }
}

QWidget* FormWindow::widgetFor(std::string_view name) const {
  for (const View& view : views_) {
    if (view.control->name() == name) return view.widget;
  }
  return nullptr;
}

void FormWindow::setUpTabOrder() {
  std::vector<std::pair<int, QWidget*>> order;
  for (const View& view : views_) {
    const int tabIndex = view.control->description().tabIndex;
    if (tabIndex >= 0 && view.widget->focusPolicy() != Qt::NoFocus) {
      order.emplace_back(tabIndex, view.widget);
    }
  }
  // A stable sort keeps controls with equal tab indexes in the form's order.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tabOrder_.clear();
  for (const auto& entry : order) tabOrder_.push_back(entry.second);
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
  }
}

QWidget* FormWindow::focusableAfter(QWidget* widget) const {
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), widget);
  if (at == tabOrder_.end()) return nullptr;
  const auto start = static_cast<std::size_t>(at - tabOrder_.begin());
  // Starts one past the widget and stops before coming round to it, so it is never its own
  // successor: from index 2 of 4 the search tries 3, 0 and 1.
  for (std::size_t step = 1; step < tabOrder_.size(); ++step) {
    QWidget* candidate = tabOrder_[(start + step) % tabOrder_.size()];
    if (!candidate->isHidden() && candidate->isEnabled()) return candidate;
  }
  return nullptr;
}

void FormWindow::focusFirst() {
  for (QWidget* widget : tabOrder_) {
    if (!widget->isHidden() && widget->isEnabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace window
