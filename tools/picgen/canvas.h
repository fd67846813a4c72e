#pragma once

#include <cstdint>
#include <vector>

namespace picgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;  // a: 0 transparent, 255 opaque
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A raster with (0, 0) at the top-left corner. A picture is described in picture pixels
// and drawn at `scale` device pixels per picture pixel, so that the same shapes give a
// sharper raster for a high-density screen. width(), height(), set() and at() are in
// device pixels. Writes outside the raster are dropped, so shapes may run over the edges
// without each caller clipping them.
class Canvas {
 public:
  // width and height in picture pixels; scale at least 1.
  Canvas(int width, int height, Rgba background, int scale = 1);

  int width() const { return width_; }
  int height() const { return height_; }
  int scale() const { return scale_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void set(int x, int y, Rgba colour);
  Rgba at(int x, int y) const;  // must lie inside

 private:
  int width_;
  int height_;
  int scale_;
  std::vector<Rgba> pixels_;  // row-major, top row first
};

}  // namespace picgen
