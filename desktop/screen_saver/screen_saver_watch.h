#pragma once

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/bus/bus_signals.h"

namespace desktop {

// Whether a screen saver or lock screen covers the screen, as the desktop's own service
// says: org.gnome.ScreenSaver (GNOME), org.freedesktop.ScreenSaver (KDE and others),
// org.mate.ScreenSaver (MATE), each through its ActiveChanged signal and GetActive. A
// signal counts only from the unique name that owns the service's name as the bus last
// told, so that no other program can make the timer think the screen unseen; a new owner
// starts as not active until it says otherwise. Every call is asynchronous: a service
// that never answers holds nothing up.
class ScreenSaverWatch final : public QObject {
 public:
  // `changed` runs on the GUI thread at each change of active().
  explicit ScreenSaverWatch(std::function<void()> changed);
  ~ScreenSaverWatch() override;
  ScreenSaverWatch(const ScreenSaverWatch&) = delete;
  ScreenSaverWatch& operator=(const ScreenSaverWatch&) = delete;

  // Some screen saver is on.
  bool active() const;

 private:
  struct Watched {
    const char* name = nullptr;  // the service's name, also its interface
    const char* path = nullptr;
    QString owner;  // its unique name; empty while nobody owns it or it is not known yet
    std::uint64_t ownerChanges = 0;
    bool active = false;
    std::unique_ptr<QDBusServiceWatcher> watcher;
  };
  void ownerIs(Watched& watched, const QString& owner);
  void askActive(Watched& watched);
  void received(const QDBusMessage& message);
  void set(Watched& watched, bool active);

  std::function<void()> changed_;
  std::vector<Watched> watched_;
  BusSignals signals_;
  bool spoofLogged_ = false;
};

}  // namespace desktop
