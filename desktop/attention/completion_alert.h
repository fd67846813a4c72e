#pragma once

#include <QObject>

#include "desktop/attention/alerts.h"
#include "model/form.h"

class QWidget;

namespace ui {

// Watches the form for the completion message appearing and raises the alerts for it: the
// sound always, attention and a notification only when the window is not the active one.
// The notification is withdrawn when the window is next activated: by then it has been
// seen. It only observes; the form's handlers know nothing of it.
class CompletionAlert final : public model::FormObserver {
 public:
  CompletionAlert(model::Form& form, QWidget& window, Alerts& alerts);
  ~CompletionAlert();
  CompletionAlert(const CompletionAlert&) = delete;
  CompletionAlert& operator=(const CompletionAlert&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;

 private:
  model::Form& form_;
  model::Label& message_;
  QWidget& window_;
  Alerts& alerts_;
  bool notified_ = false;  // a notification is out that the window has not been seen since
  QObject activations_;
};

}  // namespace ui
