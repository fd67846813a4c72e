/*
 * Ties a Qt scroll bar to a model bar in both directions. A user's move arrives as valueChanged,
 * is converted by toModelValue() and reaches the model through the guard; a change in the model
 * comes back through mirror() and toQtValue().
 */
#include "window/controls/scroll_bar_view.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include "window/controls/units.h"

namespace window {

ScrollBarView::ScrollBarView(model::VScrollBar& bar, EventGuard& guard, QStyle* style,
                             QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), bar_(bar) {
  setObjectName(toQString(bar.name()));
  setStyle(style);
  setGeometry(pixelRect(bar));
  // The range goes in before the value, which Qt would otherwise clamp to its default range. The
  // signal is connected last, so the starting value is not reported as a move.
  setRange(0, bar.highest() - bar.lowest());
  setSingleStep(bar.description().smallChange);
  setPageStep(bar.description().largeChange);
  setTracking(false);
  setValue(toQtValue(bar.Value));
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setVisible(bar.description().visible);
  connect(this, &QScrollBar::valueChanged, this, [this, &guard](int position) {
    guard.run([this, position] { bar_.moveTo(toModelValue(position)); });
  });
}

// With Min 100 and Max 0, value 30 is position 70, and toModelValue(70) gives 30 again; the two
// must stay inverses.
int ScrollBarView::toQtValue(std::int16_t value) const {
  return bar_.min() > bar_.max() ? bar_.min() - value : value - bar_.min();
}

std::int16_t ScrollBarView::toModelValue(int position) const {
  return static_cast<std::int16_t>(bar_.min() > bar_.max() ? bar_.min() - position
                                                           : bar_.min() + position);
}

void ScrollBarView::mirror(model::PropertyId id) {
  if (id != model::PropertyId::Value) return;
  // Without the blocker, setValue() would emit valueChanged and send the model's own change back
  // to it as a user's move.
  const QSignalBlocker quiet(this);
  setValue(toQtValue(bar_.Value));
}

void ScrollBarView::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  // Most styles draw no focus on a scroll bar; a keyboard user still needs to see it.
  QStyleOptionSlider slider;
  initStyleOption(&slider);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = style()
                   ->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, this)
                   .adjusted(2, 2, -2, -2);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

}  // namespace window
