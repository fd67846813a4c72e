#pragma once

#include <QString>

namespace desktop {

// What the person did with the notification, told to whoever sent it.
class NotificationAnswers {
 public:
  // Closed it (not the service on its own, nor the program).
  virtual void notificationDismissed() = 0;
  // Clicked it: the program's window is wanted. The token, where the service passed one,
  // lets a Wayland compositor hand the window the focus.
  virtual void notificationClicked(const QString& activationToken) = 0;

 protected:
  ~NotificationAnswers() = default;
};

}  // namespace desktop
