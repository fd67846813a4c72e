#include "desktop/attention/completion_alert.h"

#include <QWidget>

#include "desktop/activation/window_activation.h"

namespace ui {

CompletionAlert::CompletionAlert(model::Form& form, QWidget& window, Alerts& alerts)
    : form_(form), message_(form.get<model::Label>("lbhotovo")), window_(window), alerts_(alerts) {
  form_.addObserver(*this);
  onWindowActivated(window_, activations_, [this] {
    if (!notified_) return;
    notified_ = false;
    alerts_.withdrawNotification();
  });
}

CompletionAlert::~CompletionAlert() {
  form_.removeObserver(*this);
}

void CompletionAlert::propertyChanged(model::Control& control, model::PropertyId id) {
  // The message is shown only when a countdown completes; every start hides it again.
  if (&control != &message_ || id != model::PropertyId::Visible || !message_.Visible) return;
  alerts_.playCompletionSound();
  if (window_.isActiveWindow()) return;
  alerts_.requestAttention(window_);
  alerts_.notify(QString::fromStdU16String(message_.Caption.get()));
  notified_ = true;
}

}  // namespace ui
