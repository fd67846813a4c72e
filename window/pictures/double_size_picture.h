#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace window {

// From this device pixel ratio up a screen gets the pictures drawn at twice the
// resolution: nearer 2 than 1, the sharper picture is the closer one.
inline constexpr qreal kDoubleDensityFrom = 1.5;

// The embedded picture drawn from the same shapes at twice the resolution (name@2x.png
// beside name.bmp), for screens of twice the density, decoded; it is read only when asked
// for, so a screen of single density never decodes one. `bmp` must be the very bytes of an
// embedded picture, as the window's pictures are: copies are not recognised. A null image
// when there is no such sibling.
QImage decodeDoubleSize(std::span<const std::uint8_t> bmp);

}  // namespace window
