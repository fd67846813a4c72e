#pragma once

#include "canvas.h"

namespace picgen {

// Each picture is described once and drawn at `scale` device pixels per picture pixel:
// 1 for the committed pictures, 2 for their sharper siblings on high-density screens.

// 145 × 182: a chick's head rising out of a broken shell of the given colour. Pictures
// drawn with different shell colours differ in the shell's pixels and nowhere else.
Canvas drawChick(Rgba shell, int scale = 1);

// 123 × 157: an upright egg on navy with its yolk showing; `chickInYolk` adds a small
// chick drawn in black lines inside the yolk.
Canvas drawEgg(Rgba yolk, bool chickInYolk, int scale = 1);

// A small window with a blue title bar, filling a square of 16, 32, 48 or 256 pixels;
// any other size throws std::invalid_argument.
Canvas drawIcon(int size, int scale = 1);

}  // namespace picgen
