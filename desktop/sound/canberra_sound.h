#pragma once

#include <chrono>

#include "desktop/sound/completion_sound.h"

namespace desktop {

// How long a driver may take to open or to start a sound before the ring goes on without
// it. A sound server on the same machine answers in milliseconds; one that is frozen would
// hold libcanberra for half a minute.
inline constexpr std::chrono::milliseconds kDriverPatience{1000};

// The sound drivers of libcanberra, which finds the events in the freedesktop sound theme.
// A driver opens when its module is installed and, for a sound server, when the server
// answers; whether an ALSA device plays shows only when a sound is started on it. Each
// opened driver makes its calls on a thread of its own, one call at a time in the whole
// process, and its caller waits for each at most kDriverPatience. A sound server is given
// the sound once and keeps it; each stroke after that only tells it to play.
class CanberraDrivers final : public SoundDrivers {
 public:
  OpenedDriver open(std::string_view driver) override;
};

}  // namespace desktop
