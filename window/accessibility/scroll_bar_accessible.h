#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace window {

class ScrollBarView;

// A scroll bar as a screen reader sees it: its value is the number it sets, from the
// model's lower end to its higher one, whichever end of the bar that is. Increase raises
// the number by SmallChange and Decrease lowers it. A value set from outside moves the
// bar as a user would, so the control's Change runs.
class ScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ScrollBarAccessible(ScrollBarView* bar);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text type) const override;

  QVariant currentValue() const override;
  // Rounds to a whole number and keeps it within the range.
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  QStringList actionNames() const override;
  void doAction(const QString& name) override;

 private:
  ScrollBarView& bar() const;
  int lowest() const;
  int highest() const;
  void moveTo(int number);
};

}  // namespace window
