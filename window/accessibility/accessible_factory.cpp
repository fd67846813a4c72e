#include "window/accessibility/accessible_factory.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <functional>
#include <string_view>

#include "window/accessibility/scroll_bar_accessible.h"
#include "window/controls/scroll_bar_view.h"
#include "window/form/form_window.h"
#include "window/title_bar/titled_window.h"

namespace window {
namespace {

// Controls whose widget class says too little. Without a name of its own a control keeps
// the one Qt gives it (a label's text).
struct ControlRole {
  std::string_view control;
  QAccessible::Role role;
  const char* name;  // UTF-8, or nullptr
};

constexpr ControlRole kControlRoles[] = {
    // Hidden until a countdown completes; screen readers speak a notification that shows.
    {"lbhotovo", QAccessible::Notification, nullptr},
    {"pbkure", QAccessible::Graphic, "kuřátko ve skořápce"},
    {"pbmod", QAccessible::Graphic, "kuřátko v modré skořápce"},
    {"pbcerv", QAccessible::Graphic, "kuřátko v červené skořápce"},
};

// Every other label of the form: what Qt would say of it, its text brought up to date.
constexpr ControlRole kLabelRole{"", QAccessible::StaticText, nullptr};

std::function<void()>& labelsBeforeRead() {
  static std::function<void()> bringUpToDate;
  return bringUpToDate;
}

class ControlAccessible final : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, const ControlRole& role)
      : QAccessibleWidget(widget, role.role),
        name_(role.name != nullptr ? QString::fromUtf8(role.name) : QString()) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) {
      if (!name_.isEmpty()) return name_;
      if (const auto* label = qobject_cast<const QLabel*>(widget())) {
        if (const auto& bringUpToDate = labelsBeforeRead()) bringUpToDate();
        return label->text();
      }
    }
    return QAccessibleWidget::text(type);
  }

 private:
  QString name_;
};

// The form is the frame while it is a window of its own, and the frame's client area once
// it sits below the program's title bar. Qt keeps an interface for the life of its object,
// so the role is asked afresh each time.
class FormAccessible final : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
  }
};

const ControlRole* roleOf(const QWidget& widget) {
  if (dynamic_cast<const FormWindow*>(widget.parentWidget()) == nullptr) return nullptr;
  for (const ControlRole& role : kControlRoles) {
    if (widget.objectName() ==
        QLatin1String(role.control.data(), static_cast<qsizetype>(role.control.size()))) {
      return &role;
    }
  }
  return nullptr;
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (auto* bar = dynamic_cast<ScrollBarView*>(widget)) return new ScrollBarAccessible(bar);
  // One frame, named by the title: the form's own window, or the one that holds the form
  // below the program's own title bar.
  if (dynamic_cast<TitledWindow*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (dynamic_cast<FormWindow*>(widget) != nullptr) {
    return new FormAccessible(widget);
  }
  if (const ControlRole* role = roleOf(*widget)) return new ControlAccessible(widget, *role);
  if (qobject_cast<QLabel*>(widget) != nullptr &&
      dynamic_cast<const FormWindow*>(widget->parentWidget()) != nullptr) {
    return new ControlAccessible(widget, kLabelRole);
  }
  return nullptr;
}

}  // namespace

void beforeLabelsAreRead(std::function<void()> bringUpToDate) {
  labelsBeforeRead() = std::move(bringUpToDate);
}

void installAccessibleFactory() {
  // Qt asks the factory installed last first, and keeps one interface per object.
  QAccessible::installFactory(accessibleFor);
}

}  // namespace window
