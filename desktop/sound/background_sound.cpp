/*
 * Queues each stroke as a job on one JobThread, created at the first ring, so playing does not
 * hold up the caller.
 */
#include "desktop/sound/background_sound.h"

#include <chrono>

#include "desktop/sound/canberra_sound.h"
#include "desktop/sound/completion_sound.h"

namespace desktop {

struct BackgroundSound::Sound {
  CanberraDrivers drivers;
  // Declared after drivers, from which it is built, and so destroyed before them.
  CompletionSound sound{drivers};
};

BackgroundSound::~BackgroundSound() {
  if (!thread_) return;
  // The thread lets the drivers go, so the last reference to the sound is dropped there.
  thread_->post([sound = std::move(sound_)]() mutable { sound.reset(); });
  thread_->setGrace(std::chrono::milliseconds(400));
  thread_.reset();
}

void BackgroundSound::startRinging() {
  if (!thread_) {
    sound_ = std::make_shared<Sound>();
    thread_ = std::make_unique<JobThread>();
  }
  post([](Sound& s) {
    s.sound.retry();
    s.sound.play();
  });
}

void BackgroundSound::ringAgain() {
  post([](Sound& s) { s.sound.play(); });
}

void BackgroundSound::silence() {
  post([](Sound& s) { s.sound.silence(); });
}

void BackgroundSound::post(void (*stroke)(Sound&)) {
  // Before the first startRinging() there is no thread, and a stroke is simply dropped.
  if (!thread_) return;
  // The job's own shared_ptr copy keeps the Sound alive until the stroke has run.
  thread_->post([sound = sound_, stroke] { stroke(*sound); });
}

}  // namespace desktop
