/*
 * Forwards each alert to the member that carries it out: the ring timer, the notification, or Qt
 * itself for the attention request.
 */
#include "desktop/attention/desktop_alerts.h"

#include <QApplication>
#include <QWidget>

namespace desktop {

DesktopAlerts::DesktopAlerts() = default;

DesktopAlerts::~DesktopAlerts() = default;

void DesktopAlerts::startRinging() {
  ring_.start();
}

void DesktopAlerts::silence() {
  ring_.silence();
}

void DesktopAlerts::requestAttention(QWidget& window) {
  // Without a duration, Qt keeps the alert up until the window becomes active.
  QApplication::alert(&window);
}

void DesktopAlerts::notify(const QString& message) {
  notification_.show(message);
}

void DesktopAlerts::withdrawNotification() {
  notification_.withdraw();
}

void DesktopAlerts::setNotificationAnswers(NotificationAnswers* answers) {
  notification_.setAnswers(answers);
}

}  // namespace desktop
