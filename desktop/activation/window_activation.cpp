#include "desktop/activation/window_activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {

void onWindowActivated(QWidget& window, QObject& context, std::function<void()> activated) {
  // The focus window is the one the window system made active; the widget's native window
  // exists only once it is shown, so it is looked up at each change. It is its top-level
  // window's: the widget may sit below a title bar of the program's own.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &context,
                   [&window, activated = std::move(activated)](QWindow* focused) {
                     if (focused != nullptr && focused == window.window()->windowHandle()) {
                       activated();
                     }
                   });
}

}  // namespace ui
