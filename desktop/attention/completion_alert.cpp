/*
 * Turns countdown events into alerts and ends them again. Two flags carry the state between
 * callbacks: completed() sets messageShown_ and, if the window is inactive, notified_; the next
 * start clears the first, the window's activation the second.
 */
#include "desktop/attention/completion_alert.h"

#include <QWidget>

#include "desktop/activation/window_activation.h"

namespace desktop {

CompletionAlert::CompletionAlert(core::CountdownWatch& countdown, QWidget& window, Alerts& alerts)
    : countdown_(countdown), window_(window), alerts_(alerts) {
  countdown_.addObserver(*this);
  alerts_.setNotificationAnswers(this);
  onWindowActivated(window_, watchers_, [this] {
    // A completion that found the window active leaves notified_ false, so a later activation does
    // not cut its ring short.
    if (!notified_) return;
    notified_ = false;
    alerts_.silence();
    alerts_.withdrawNotification();
  });
  onWindowPressed(window_, watchers_, [this] { alerts_.silence(); });
}

CompletionAlert::~CompletionAlert() {
  alerts_.setNotificationAnswers(nullptr);
  countdown_.removeObserver(*this);
}

// The completion's message shows until the next countdown starts (STOP shows only while
// one runs); its going acknowledges the completion.
void CompletionAlert::countdownStarted(const core::Countdown&) {
  if (!messageShown_) return;
  messageShown_ = false;
  alerts_.silence();
}

void CompletionAlert::completed(const core::Completion& completion) {
  messageShown_ = true;
  alerts_.startRinging();
  if (window_.isActiveWindow()) return;
  alerts_.requestAttention(window_);
  alerts_.notify(QString::fromStdU16String(std::u16string(completion.message)));
  notified_ = true;
}

void CompletionAlert::notificationDismissed() {
  alerts_.silence();
}

void CompletionAlert::notificationClicked(const QString& activationToken) {
  alerts_.silence();
  // The notification is not withdrawn here: the activation handler does that if the window gets
  // the focus.
  bringToFront(window_, activationToken);
}

}  // namespace desktop
