#include "ui/desktop_alerts.h"

#include <canberra.h>

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdlib>

namespace ui {
namespace {

// Where a sound could go. libcanberra's ALSA backend prints alarming errors on a machine
// without a sound card, so it is only let loose when there is a card to play on.
const char* soundDriver() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (std::getenv("PULSE_SERVER") != nullptr ||
      (runtimeDir != nullptr &&
       QFile::exists(QString::fromLocal8Bit(runtimeDir) + QStringLiteral("/pulse/native")))) {
    return "pulse";
  }
  QFile cards(QStringLiteral("/proc/asound/cards"));
  if (cards.open(QIODevice::ReadOnly) && !cards.readAll().contains("no soundcards")) {
    return "alsa";
  }
  return nullptr;
}

}  // namespace

DesktopAlerts::DesktopAlerts() = default;

DesktopAlerts::~DesktopAlerts() {
  if (sound_ != nullptr) ca_context_destroy(sound_);
}

void DesktopAlerts::playCompletionSound() {
  if (!soundTried_) {
    soundTried_ = true;
    const char* driver = soundDriver();
    if (driver == nullptr || ca_context_create(&sound_) != CA_SUCCESS) {
      sound_ = nullptr;
      return;
    }
    ca_context_set_driver(sound_, driver);
    ca_context_change_props(sound_, CA_PROP_APPLICATION_NAME, "minutka", nullptr);
  }
  if (sound_ == nullptr) return;
  // Asynchronous: libcanberra plays on its own thread and reports nothing we act on.
  ca_context_play(sound_, 0, CA_PROP_EVENT_ID, "complete", CA_PROP_EVENT_DESCRIPTION, "Minutka",
                  nullptr);
}

void DesktopAlerts::requestAttention(QWidget& window) {
  QApplication::alert(&window);
}

void DesktopAlerts::notify(const QString& message) {
  notification_.show(message);
}

void DesktopAlerts::withdrawNotification() {
  notification_.withdraw();
}

}  // namespace ui
