#pragma once

#include <QIcon>

namespace ui {

// The runtime's own window icon, a small window with a blue title bar, in 16, 32 and 64 pixels.
QIcon defaultWindowIcon();

}  // namespace ui
