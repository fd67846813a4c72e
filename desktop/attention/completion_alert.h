#pragma once

#include <QObject>

#include "core/countdown_watch.h"
#include "desktop/attention/alerts.h"
#include "desktop/notification/notification_answers.h"

class QWidget;

namespace desktop {

// Hears the countdown's completions and raises the alerts for each: the ring always,
// attention and a notification only when the window is not the active one. The ring goes
// on until someone acknowledges the completion: a press of a mouse button or a key in the
// window, the window's activation after a completion that found it inactive, a new
// countdown, or an answer to the notification. Clicking the notification also brings the
// window to the front. The notification is withdrawn when the window is next activated: by
// then it has been seen.
class CompletionAlert final : public core::CountdownEvents, public NotificationAnswers {
 public:
  CompletionAlert(core::CountdownWatch& countdown, QWidget& window, Alerts& alerts);
  ~CompletionAlert();
  CompletionAlert(const CompletionAlert&) = delete;
  CompletionAlert& operator=(const CompletionAlert&) = delete;

  void countdownStarted(const core::Countdown& countdown) override;
  void completed(const core::Completion& completion) override;
  void notificationDismissed() override;
  void notificationClicked(const QString& activationToken) override;

 private:
  core::CountdownWatch& countdown_;
  QWidget& window_;
  Alerts& alerts_;
  bool messageShown_ = false;  // from a completion to the next start
  bool notified_ = false;      // a notification is out that the window has not been seen since
  QObject watchers_;
};

}  // namespace desktop
