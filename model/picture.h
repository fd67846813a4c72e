#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace model {

// An immutable image: the bytes of a 24-bit BMP file as the window description carries
// it. Picture boxes hold it by shared reference, so assigning one box's picture to
// another shares the object; nothing is copied or decoded here.
struct Picture {
  std::span<const std::uint8_t> bmp;  // static storage; outlives every form
  int width = 0;                      // pixels, read from the BMP header
  int height = 0;
};

using PictureRef = std::shared_ptr<const Picture>;

// Wraps BMP bytes; width and height come from its info header (0 × 0 if it is too short).
PictureRef makePicture(std::span<const std::uint8_t> bmp);

// Supplies the design-time picture named by a control description. Each call makes a new
// picture object, because each holder owns its own picture even when the bytes agree.
using PictureLoader = std::function<PictureRef(std::string_view holder)>;

}  // namespace model
