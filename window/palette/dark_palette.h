#pragma once

#include <QPalette>

namespace window {

// The colours the window is drawn in where the desktop prefers dark: light text on dark
// grey faces, with the bevels, the scroll bars' troughs and the title bar of our own
// shaded from them as on a light desktop. Colours the program sets itself, such as the
// message's, are left to the widgets that set them.
QPalette darkPalette();

}  // namespace window
