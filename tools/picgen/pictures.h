#pragma once

#include "canvas.h"

namespace picgen {

// 145 × 182: a chick's head rising out of a broken shell of the given colour. Pictures
// drawn with different shell colours differ in the shell's pixels and nowhere else.
Canvas drawChick(Rgba shell);

// 123 × 157: an upright egg on navy with its yolk showing; `chickInYolk` adds a small
// chick drawn in black lines inside the yolk.
Canvas drawEgg(Rgba yolk, bool chickInYolk);

// A small window with a blue title bar, filling a square of 16, 32, 48 or 256 pixels;
// any other size throws std::invalid_argument.
Canvas drawIcon(int size);

}  // namespace picgen
