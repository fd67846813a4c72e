#pragma once

#include <cstdint>
#include <span>

namespace ui {

// The bytes of the embedded picture drawn from the same shapes at twice the resolution
// (name@2x.bmp beside name.bmp), for screens of twice the density. `bmp` must be the very
// bytes of an embedded picture, as the window's pictures are: copies are not recognised.
// Empty when there is no such sibling.
std::span<const std::uint8_t> doubleSizeBmp(std::span<const std::uint8_t> bmp);

}  // namespace ui
