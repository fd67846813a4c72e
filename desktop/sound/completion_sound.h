#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop {

// How starting a sound went.
enum class SoundStart {
  Playing,
  NoSuchSound,  // the sound theme has no file for the event (or, for ALSA, no device)
  Failed,       // the driver cannot play now: its server went away, its device is gone
  NoAnswer,     // the driver did not answer in time: a server that accepts and never replies
};

// How starting a sound went, with the driver's own word for a failure.
struct SoundStarted {
  SoundStarted(SoundStart start, std::string failure = {}) : how(start), why(std::move(failure)) {}
  SoundStart how;
  std::string why;  // for Failed, where the driver says
};

// One sound driver, opened: a connection to a sound server, or the sound library's handle
// on a device. It logs nothing: the ring says what a failure means, once.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the sound theme's event in place of whatever this output still plays.
  virtual SoundStarted play(std::string_view event) = 0;
  // Ends what this output plays; returns at once.
  virtual void silence() = 0;
};

// A driver as it opened: `output` is null where it did not, and `answered` is false where it
// did not even say so in time; `why` is the driver's own word for a failure to open.
struct OpenedDriver {
  std::unique_ptr<SoundOutput> output;
  bool answered = true;
  std::string why;
};

// Where the sound drivers come from: libcanberra on the desktop, a table in a test.
class SoundDrivers {
 public:
  virtual ~SoundDrivers() = default;
  virtual OpenedDriver open(std::string_view driver) = 0;
};

// The drivers the completion sound tries, best first. A sound server mixes the sound with
// whatever else plays and shows it in the desktop's volume controls: PulseAudio, and
// PipeWire through its PulseAudio server. ALSA's default device comes next; on many
// machines it is itself a sound server's, reached through an ALSA plug-in.
inline constexpr std::array<std::string_view, 2> kSoundDriverOrder{"pulse", "alsa"};

// The sound theme's events for a finished countdown, best first: the alarm clock of the
// freedesktop sound names rings for some seconds; every theme has the short "complete".
inline constexpr std::array<std::string_view, 2> kRingEvents{"alarm-clock-elapsed", "complete"};

// Plays the ring's sound on the first driver in the order that opens and plays, and keeps
// that driver for the next stroke and the next ring. Where the kept driver stops playing,
// the drivers after it are tried; where none plays, the stroke is silent. A driver that
// failed in any way (did not open, could not play, did not answer in time) is left out
// until the next ring: what fails it (no server, no card, a frozen server) does not change
// between two strokes, and trying again at each one cost a silent ring a dozen wake-ups a
// stroke, a frozen server a wait. Each ring tries the drivers before the kept one first
// again, so a sound server that came up or thawed since gets its place back. It prints
// nothing (a machine without sound is no fault). Under minutka.sound, a driver's failure
// is logged once, as it starts (a different failure of the same driver is a new one), and
// so is its end, when the driver plays again; a sound the theme lacks is logged the first
// time a driver finds it missing. Calls block on the drivers (each for a bounded time), so
// the desktop makes them off the window's thread.
class CompletionSound {
 public:
  explicit CompletionSound(SoundDrivers& drivers,
                           std::span<const std::string_view> order = kSoundDriverOrder,
                           std::span<const std::string_view> events = kRingEvents);

  // One stroke of the ring, in place of the one before. The driver that plays it, or
  // empty where none does.
  std::string_view play();
  // Ends the stroke that plays.
  void silence();
  // A new ring: the drivers that failed during the last one get another chance, those
  // before the kept one first.
  void retry();

 private:
  SoundStarted playOnOutput();
  // Logs the failure and passes the driver over until the next ring.
  void leaveOut(std::size_t driver, const std::string& why);
  void dropOutput();
  // Logs `what` of the driver unless it is what was last said of it.
  void fails(std::size_t driver, const std::string& what);
  void plays(std::size_t driver);

  SoundDrivers& drivers_;
  std::span<const std::string_view> order_;
  std::span<const std::string_view> events_;
  std::vector<bool> leftOut_;             // by place in order_, until the next ring
  std::vector<std::string> failing_;      // by place in order_: the failure last logged
  std::vector<std::size_t> missingSaid_;  // by place in order_: the events logged missing
  std::unique_ptr<SoundOutput> output_;   // null until a driver opens, and after it fails
  std::size_t current_ = 0;               // output_'s place in order_
  std::size_t event_ = 0;                 // the first event output_ may have a sound for
};

}  // namespace desktop
