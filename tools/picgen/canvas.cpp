/*
 * Stores a raster in device pixels, sized once from picture pixels times the scale; writes outside
 * it are dropped, while reads go unchecked.
 */
#include "canvas.h"

#include <cstddef>
#include <stdexcept>

namespace picgen {
namespace {

int checkedScale(int scale) {
  if (scale < 1) throw std::invalid_argument("a canvas needs a scale of at least 1");
  return scale;
}

}  // namespace

// width_ is initialised first, so checkedScale rejects a bad scale before height_ or the
// allocation uses it.
Canvas::Canvas(int width, int height, Rgba background, int scale)
    : width_(width * checkedScale(scale)),
      height_(height * scale),
      scale_(scale),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void Canvas::set(int x, int y, Rgba colour) {
  if (contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

Rgba Canvas::at(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

}  // namespace picgen
