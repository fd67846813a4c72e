#pragma once

#include "desktop/sound/completion_sound.h"

namespace ui {

// The sound drivers of libcanberra, which finds the "complete" event in the freedesktop
// sound theme. A driver opens when its module is installed and, for a sound server, when
// the server answers; whether an ALSA device plays shows only when a sound is started on it.
class CanberraDrivers final : public SoundDrivers {
 public:
  std::unique_ptr<SoundOutput> open(std::string_view driver) override;
};

}  // namespace ui
