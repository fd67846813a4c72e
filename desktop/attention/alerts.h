#pragma once

#include <QString>

#include "desktop/notification/notification_answers.h"

class QWidget;

namespace desktop {

// The ways a finished countdown reaches a person who is not looking at the window. The
// desktop implementation talks to the sound theme, the window system and the
// notification service; a test records the requests instead.
class Alerts {
 public:
  virtual ~Alerts() = default;
  // The completion sound, again and again for up to a minute; a new ring restarts the minute.
  virtual void startRinging() = 0;
  // Silences the ring, where one goes.
  virtual void silence() = 0;
  // The urgency hint or taskbar flash, until the window is activated.
  virtual void requestAttention(QWidget& window) = 0;
  // One desktop notification; a later one replaces it rather than stacking up.
  virtual void notify(const QString& message) = 0;
  // Takes the last notification away once the person has come back to the window.
  virtual void withdrawNotification() = 0;
  // Where what the person does with the notification is told; null for nowhere.
  virtual void setNotificationAnswers(NotificationAnswers* answers) = 0;
};

}  // namespace desktop
