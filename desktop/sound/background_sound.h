#pragma once

#include <memory>

#include "desktop/sound/job_thread.h"
#include "desktop/sound/ring_schedule.h"

namespace desktop {

// The completion sound played off the window's thread: connecting to a sound server and
// opening a device may take a while, and the window never waits for either. The thread
// starts at the first ring, so a timer that never rings opens no sound at all; it then
// sleeps until the next stroke.
//
// Closing the window waits for the sound at most 0.4 s: what plays ends with the
// drivers, and a driver stuck on a frozen server is left behind (see JobThread), so the
// process ends at once whatever the sound stack does.
class BackgroundSound final : public Bell {
 public:
  BackgroundSound() = default;
  ~BackgroundSound() override;
  BackgroundSound(const BackgroundSound&) = delete;
  BackgroundSound& operator=(const BackgroundSound&) = delete;

  // Each returns at once; the sound, where one plays, starts a moment later.
  void startRinging() override;
  void ringAgain() override;
  void silence() override;

 private:
  struct Sound;
  void post(void (*stroke)(Sound&));

  std::shared_ptr<Sound> sound_;  // used on thread_ only, once the thread runs
  std::unique_ptr<JobThread> thread_;
};

}  // namespace desktop
