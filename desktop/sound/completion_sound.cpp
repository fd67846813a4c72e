#include "desktop/sound/completion_sound.h"

namespace ui {

CompletionSound::CompletionSound(SoundDrivers& drivers, std::span<const std::string_view> order)
    : drivers_(drivers), order_(order) {}

std::string_view CompletionSound::play() {
  for (std::size_t i = output_ ? current_ : 0; i < order_.size(); ++i) {
    if (!output_) {
      output_ = drivers_.open(order_[i]);
      if (!output_) continue;
      current_ = i;
    }
    if (output_->play()) return order_[i];
    output_.reset();
  }
  return {};
}

}  // namespace ui
