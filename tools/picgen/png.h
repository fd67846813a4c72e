#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace picgen {

// A PNG file of 8-bit RGBA pixels. The image data is deflated with stored (uncompressed)
// blocks only: larger than need be, but it needs no compressor and stays exactly
// reproducible.
std::vector<std::uint8_t> encodePng(const Canvas& canvas);

}  // namespace picgen
