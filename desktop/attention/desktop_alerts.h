#pragma once

#include <QString>

#include "desktop/attention/alerts.h"
#include "desktop/notification/desktop_notification.h"
#include "desktop/sound/background_sound.h"
#include "desktop/sound/ring_timer.h"

namespace desktop {

// Alerts through the desktop: the freedesktop sound theme (libcanberra), the window
// system's attention request, and the notification service on the session bus. Each of
// them may be missing, as on a machine with no sound or no notification daemon: then it
// stays silent and nothing fails.
class DesktopAlerts final : public Alerts {
 public:
  DesktopAlerts();
  ~DesktopAlerts() override;
  DesktopAlerts(const DesktopAlerts&) = delete;
  DesktopAlerts& operator=(const DesktopAlerts&) = delete;

  void startRinging() override;
  void silence() override;
  void requestAttention(QWidget& window) override;
  void notify(const QString& message) override;
  void withdrawNotification() override;
  void setNotificationAnswers(NotificationAnswers* answers) override;

 private:
  BackgroundSound sound_;
  RingTimer ring_{sound_};
  DesktopNotification notification_;
};

}  // namespace desktop
