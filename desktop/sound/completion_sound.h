#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace ui {

// One sound driver, opened: a connection to a sound server, or the sound library's handle
// on a device.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the sound theme's "complete" event and returns whether it plays. False means
  // this driver cannot play now (its server went away, its device does not open).
  virtual bool play() = 0;
};

// Where the sound drivers come from: libcanberra on the desktop, a table in a test.
class SoundDrivers {
 public:
  virtual ~SoundDrivers() = default;
  // The driver opened, or null where it does not open (not installed, no server).
  virtual std::unique_ptr<SoundOutput> open(std::string_view driver) = 0;
};

// The drivers the completion sound tries, best first. A sound server mixes the sound with
// whatever else plays and shows it in the desktop's volume controls: PulseAudio, and
// PipeWire through its PulseAudio server. ALSA's default device comes next; on many
// machines it is itself a sound server's, reached through an ALSA plug-in.
inline constexpr std::array<std::string_view, 2> kSoundDriverOrder{"pulse", "alsa"};

// Plays the completion sound on the first driver in the order that opens and plays, and
// keeps that driver for the next completion. Where the kept driver stops playing, the
// drivers after it are tried; where none plays, the completion is silent and the next one
// tries the whole order again. It prints nothing: a machine without sound is no fault.
// Calls block on the drivers, so the desktop makes them off the window's thread.
class CompletionSound {
 public:
  explicit CompletionSound(SoundDrivers& drivers,
                           std::span<const std::string_view> order = kSoundDriverOrder);

  // The driver that plays the sound, or empty where none does.
  std::string_view play();

 private:
  SoundDrivers& drivers_;
  std::span<const std::string_view> order_;
  std::unique_ptr<SoundOutput> output_;  // null until a driver opens, and after it fails
  std::size_t current_ = 0;              // output_'s place in order_
};

}  // namespace ui
