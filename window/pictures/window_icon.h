#pragma once

#include <QIcon>

namespace window {

// The runtime's own window icon, a small window with a blue title bar, in 16 and 32 pixels
// and, where a screen has twice the density, in 64.
QIcon defaultWindowIcon();

}  // namespace window
