#pragma once

#include <cstdint>
#include <vector>

namespace picgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;  // a: 0 transparent, 255 opaque
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A raster with (0, 0) at the top-left corner. Writes outside it are dropped, so shapes
// may run over the edges without each caller clipping them.
class Canvas {
 public:
  Canvas(int width, int height, Rgba background);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void set(int x, int y, Rgba colour);
  Rgba at(int x, int y) const;  // must lie inside

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;  // row-major, top row first
};

}  // namespace picgen
