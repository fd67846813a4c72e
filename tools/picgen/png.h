#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace picgen {

// A PNG file of 8-bit RGBA pixels, unfiltered rows deflated by zlib at level 9. Throws
// std::runtime_error if zlib fails.
std::vector<std::uint8_t> encodePng(const Canvas& canvas);

}  // namespace picgen
