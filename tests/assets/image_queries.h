#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "image_files.h"

namespace assets_test {

using PixelTest = std::function<bool(Rgba colour, int x, int y)>;

// Smallest box holding every pixel that passes; nullopt when none does.
std::optional<Box> boundsOf(const Image& image, const PixelTest& test);
std::optional<Box> boundsOf(const Image& image, Rgba colour);
int countOf(const Image& image, Rgba colour);
// Each colour once, in first-seen order.
std::vector<Rgba> coloursOf(const Image& image);

}  // namespace assets_test
