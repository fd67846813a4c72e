#pragma once

#include <string_view>

#include "model/description.h"

namespace model {

// The width of an AutoSize label whose caption is empty; a caption adds its own width.
inline constexpr int kEmptyCaptionWidth = 105;  // twips

struct Size {
  int width = 0;  // twips
  int height = 0;
};

// Measures a label caption for AutoSize. The answer depends on the fonts a runtime has,
// so each runtime supplies its own.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual Size measure(const FontDescription& font, std::u16string_view text) const = 0;
};

}  // namespace model
