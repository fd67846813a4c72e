/*
 * Scans decoded pictures pixel by pixel to find where a colour or condition occurs, how often, and
 * which colours there are. Colours are equal only if their alpha is too.
 */
#include "image_queries.h"

#include <algorithm>

namespace assets_test {

std::optional<Box> boundsOf(const Image& image, const PixelTest& test) {
  std::optional<Box> box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!test(image.at(x, y), x, y)) continue;
      // The first hit becomes a one-pixel box, so the zeros of a default Box never pull the bounds
      // to the corner.
      if (!box) box = Box{x, y, x, y};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x);
      box->bottom = std::max(box->bottom, y);
    }
  }
  return box;
}

std::optional<Box> boundsOf(const Image& image, Rgba colour) {
  return boundsOf(image, [colour](Rgba c, int, int) { return c == colour; });
}

int countOf(const Image& image, Rgba colour) {
  return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), colour));
}

std::vector<Rgba> coloursOf(const Image& image) {
  std::vector<Rgba> colours;
  for (Rgba c : image.pixels) {
    // Rgba has equality but no ordering or hash, hence the linear search.
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
  }
  return colours;
}

}  // namespace assets_test
