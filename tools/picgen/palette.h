#pragma once

#include "canvas.h"

namespace picgen {

// The flat colours of the pictures. Each picture uses only a handful of them, and nothing
// is blended, so every pixel is exactly one of these.
inline constexpr Rgba kWhite{255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0};
inline constexpr Rgba kRed{255, 0, 0};
inline constexpr Rgba kBlue{0, 0, 255};
inline constexpr Rgba kYellow{255, 255, 0};
inline constexpr Rgba kOrange{255, 128, 0};
inline constexpr Rgba kNavy{0, 0, 128};
inline constexpr Rgba kYolkOrange{237, 166, 18};
inline constexpr Rgba kYolkGolden{242, 208, 13};

}  // namespace picgen
