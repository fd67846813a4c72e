#pragma once

#include <QObject>

#include "desktop/attention/alerts.h"
#include "desktop/notification/notification_answers.h"
#include "model/form.h"

class QWidget;

namespace desktop {

// Watches the form for the completion message appearing and raises the alerts for it: the
// ring always, attention and a notification only when the window is not the active one.
// The ring goes on until someone acknowledges the completion: a press of a mouse button or
// a key in the window, the window's activation after a completion that found it inactive,
// a new countdown or STOP (each hides the message), or an answer to the notification.
// Clicking the notification also brings the window to the front. The notification is
// withdrawn when the window is next activated: by then it has been seen. It only observes;
// the form's handlers know nothing of it.
class CompletionAlert final : public model::FormObserver, public NotificationAnswers {
 public:
  CompletionAlert(model::Form& form, QWidget& window, Alerts& alerts);
  ~CompletionAlert();
  CompletionAlert(const CompletionAlert&) = delete;
  CompletionAlert& operator=(const CompletionAlert&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;
  void notificationDismissed() override;
  void notificationClicked(const QString& activationToken) override;

 private:
  void completed();

  model::Form& form_;
  model::Label& message_;
  QWidget& window_;
  Alerts& alerts_;
  bool notified_ = false;  // a notification is out that the window has not been seen since
  QObject watchers_;
};

}  // namespace desktop
