#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace window {

// Decodes a BMP file's bytes. The window's pictures are uncompressed 24-bit bottom-up
// BMPs with a 40-byte info header; those are read here straight into RGB32, which keeps
// Qt from loading every image-format plugin and converting on worker threads. Any other
// BMP goes to Qt's own reader. A null image for bytes that are no BMP file.
QImage decodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace window
