#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "ui/alerts.h"

struct ca_context;

namespace ui {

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

  void playCompletionSound() override;
  void requestAttention(QWidget& window) override;
  void notify(const QString& message) override;

 private:
  ca_context* sound_ = nullptr;
  bool soundTried_ = false;
  std::uint32_t notificationId_ = 0;  // 0: none shown yet
  QObject replies_;                   // notification replies die with us
};

}  // namespace ui
