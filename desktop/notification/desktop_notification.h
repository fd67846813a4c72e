#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace ui {

// The completion's notification through the freedesktop notification service on the
// session bus. It carries the program's menu entry and critical urgency, so a desktop
// keeps it on screen until someone dismisses it, and each one replaces the one before.
// Calls never wait for the service; where none runs, nothing shows and nothing fails.
class DesktopNotification final {
 public:
  DesktopNotification() = default;
  DesktopNotification(const DesktopNotification&) = delete;
  DesktopNotification& operator=(const DesktopNotification&) = delete;

  void show(const QString& message);
  // Takes the notification shown last off the screen, also when the service has not yet
  // said which one it is: then it goes as soon as its number arrives.
  void withdraw();

 private:
  void close(std::uint32_t id);

  // The notification shown last, kept after it is withdrawn: the next one replaces it, which
  // for one no longer on screen means a new one. 0: none yet.
  std::uint32_t id_ = 0;
  bool onScreen_ = false;          // id_ is shown and not yet withdrawn
  std::uint64_t withdrawals_ = 0;  // a reply from before a withdrawal is closed at once
  QObject replies_;                // pending replies die with us
};

}  // namespace ui
