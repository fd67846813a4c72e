#pragma once

#include <QIcon>

namespace ui {

// The runtime's own window icon, a small window with a blue title bar, in 16 and 32 pixels.
QIcon defaultWindowIcon();

}  // namespace ui
