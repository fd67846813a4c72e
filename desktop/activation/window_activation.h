#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace ui {

// Calls `activated` each time the window becomes the active one (the person clicks it,
// switches to it, or the window manager hands it the focus), for as long as `context`
// lives.
void onWindowActivated(QWidget& window, QObject& context, std::function<void()> activated);

}  // namespace ui
