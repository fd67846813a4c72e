#pragma once

#include <QObject>
#include <QThread>

#include "desktop/sound/canberra_sound.h"
#include "desktop/sound/completion_sound.h"

namespace ui {

// The completion sound played off the window's thread: connecting to a sound server and
// opening a device may take a while, and the window never waits for either. The thread
// starts at the first completion, so a timer that never rings opens no sound at all; it
// then sleeps until the next one.
class BackgroundSound final {
 public:
  BackgroundSound();
  ~BackgroundSound();
  BackgroundSound(const BackgroundSound&) = delete;
  BackgroundSound& operator=(const BackgroundSound&) = delete;

  // Returns at once; the sound, where one plays, starts a moment later.
  void play();

 private:
  CanberraDrivers drivers_;
  CompletionSound sound_{drivers_};  // used on thread_ only
  QThread thread_;
  QObject worker_;  // lives on thread_, so calls queued to it run there
};

}  // namespace ui
