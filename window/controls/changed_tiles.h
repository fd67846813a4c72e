#pragma once

#include <QImage>
#include <QRegion>

namespace window {

// Pixels sent to the screen go in rectangles, each one a request of its own: a region made
// of whole tiles stays a few dozen rectangles where the exact pixels would be hundreds.
inline constexpr int kChangeTile = 16;  // logical pixels

// The tiles of `tile` × `tile` logical pixels, on a grid from the images' top-left corner,
// in which `before` and `after` differ by any pixel; in logical pixels, clipped to the
// images. Images of different sizes or ratios differ everywhere.
QRegion changedTiles(const QImage& before, const QImage& after, int tile = kChangeTile);

}  // namespace window
