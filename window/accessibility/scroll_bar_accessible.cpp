/*
 * Presents a scroll bar to accessibility clients in the model's numbers while the widget counts in
 * Qt's. Reads convert with toModelValue. Writes, from setCurrentValue or from the increase and
 * decrease actions, are first held between lowest and highest and then go through moveTo, which
 * converts back with toQtValue.
 */
#include "window/accessibility/scroll_bar_accessible.h"

#include <algorithm>
#include <cmath>

#include "window/controls/scroll_bar_view.h"

namespace window {

ScrollBarAccessible::ScrollBarAccessible(ScrollBarView* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBarView& ScrollBarAccessible::bar() const {
  return *static_cast<ScrollBarView*>(widget());
}

void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters because the result travels as void*: it selects the value interface's own
  // base subobject, which a plain this would not point to.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ScrollBarAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return QString::number(currentValue().toInt());
  return QAccessibleWidget::text(type);
}

// Qt's range runs from 0 at the top end; the model's numbers at the two ends are the range.
int ScrollBarAccessible::lowest() const {
  // Either end of the bar may carry the smaller number, so both are compared: ends of 59 and 0
  // give a lowest of 0 and a highest of 59.
  return std::min(bar().toModelValue(bar().minimum()), bar().toModelValue(bar().maximum()));
}

int ScrollBarAccessible::highest() const {
  return std::max(bar().toModelValue(bar().minimum()), bar().toModelValue(bar().maximum()));
}

QVariant ScrollBarAccessible::currentValue() const {
  return int{bar().toModelValue(bar().value())};
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
  bool isNumber = false;
  const double number = value.toDouble(&isNumber);
  // Text that is no number, NaN and infinities leave the bar where it is.
  if (!isNumber || !std::isfinite(number)) return;
  // Clamping comes before rounding, so a huge value cannot overflow the conversion to int.
  moveTo(static_cast<int>(std::lround(std::clamp(number, double(lowest()), double(highest())))));
}

// Through QScrollBar::setValue, as the arrows and keys go, which hands the move to the model.
void ScrollBarAccessible::moveTo(int number) {
  // The narrowing cast relies on callers having limited the number to the model's range first.
  bar().setValue(bar().toQtValue(static_cast<std::int16_t>(number)));
}

QVariant ScrollBarAccessible::maximumValue() const {
  return highest();
}

QVariant ScrollBarAccessible::minimumValue() const {
  return lowest();
}

QVariant ScrollBarAccessible::minimumStepSize() const {
  return bar().singleStep();
}

QStringList ScrollBarAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // A disabled bar does not offer the two step actions.
  if (widget()->isEnabled()) names << increaseAction() << decreaseAction();
  return names;
}

void ScrollBarAccessible::doAction(const QString& name) {
  const int number = currentValue().toInt();
  if (name == increaseAction()) {
    // The last step is cut short at the end of the range: from 58 with a step of 5 and a highest
    // of 59, the bar goes to 59.
    moveTo(std::min(number + bar().singleStep(), highest()));
  } else if (name == decreaseAction()) {
    moveTo(std::max(number - bar().singleStep(), lowest()));
  } else {
    QAccessibleWidget::doAction(name);
  }
}

}  // namespace window
