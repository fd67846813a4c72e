#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace picgen {

enum class PngPixels {
  rgba,  // 8-bit red, green, blue and alpha: the icons, whose corners may be transparent
  rgb,   // 8-bit red, green and blue, alpha dropped as in the BMP files: opaque pictures
};

// A PNG file of the canvas, unfiltered rows deflated by zlib at level 9. Throws
// std::runtime_error if zlib fails.
std::vector<std::uint8_t> encodePng(const Canvas& canvas, PngPixels pixels = PngPixels::rgba);

}  // namespace picgen
