#include "desktop/attention/completion_alert.h"

#include <QWidget>

#include "desktop/activation/window_activation.h"

namespace desktop {

CompletionAlert::CompletionAlert(model::Form& form, QWidget& window, Alerts& alerts)
    : form_(form), message_(form.get<model::Label>("lbhotovo")), window_(window), alerts_(alerts) {
  form_.addObserver(*this);
  alerts_.setNotificationAnswers(this);
  onWindowActivated(window_, watchers_, [this] {
    if (!notified_) return;
    notified_ = false;
    alerts_.silence();
    alerts_.withdrawNotification();
  });
  onWindowPressed(window_, watchers_, [this] { alerts_.silence(); });
}

CompletionAlert::~CompletionAlert() {
  alerts_.setNotificationAnswers(nullptr);
  form_.removeObserver(*this);
}

void CompletionAlert::propertyChanged(model::Control& control, model::PropertyId id) {
  // The message is shown only when a countdown completes; every start and STOP hide it.
  if (&control != &message_ || id != model::PropertyId::Visible) return;
  if (message_.Visible) {
    completed();
  } else {
    alerts_.silence();
  }
}

void CompletionAlert::completed() {
  alerts_.startRinging();
  if (window_.isActiveWindow()) return;
  alerts_.requestAttention(window_);
  alerts_.notify(QString::fromStdU16String(message_.Caption.get()));
  notified_ = true;
}

void CompletionAlert::notificationDismissed() {
  alerts_.silence();
}

void CompletionAlert::notificationClicked(const QString& activationToken) {
  alerts_.silence();
  bringToFront(window_, activationToken);
}

}  // namespace desktop
