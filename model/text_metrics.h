#pragma once

#include <string_view>

#include "model/description.h"

namespace model {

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
