#include "canvas.h"

#include <cstddef>

namespace picgen {

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void Canvas::set(int x, int y, Rgba colour) {
  if (contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

Rgba Canvas::at(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

}  // namespace picgen
