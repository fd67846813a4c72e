#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace picgen {

// An uncompressed 24-bit BMP file: 14-byte file header, 40-byte info header, no palette,
// rows bottom-up in blue, green, red order, each padded to a multiple of 4 bytes.
// Alpha is dropped, so the canvas should be opaque.
std::vector<std::uint8_t> encodeBmp(const Canvas& canvas);

}  // namespace picgen
