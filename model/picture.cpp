#include "model/picture.h"

#include <cstdlib>

namespace model {
namespace {

std::int32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<std::int32_t>(value);
}

}  // namespace

PictureRef makePicture(std::span<const std::uint8_t> bmp) {
  auto picture = std::make_shared<Picture>();
  picture->bmp = bmp;
  // BITMAPINFOHEADER: width at byte 18, height at 22 (negative for top-down rows).
  if (bmp.size() >= 26) {
    picture->width = readLe32(bmp, 18);
    picture->height = std::abs(readLe32(bmp, 22));
  }
  return picture;
}

}  // namespace model
