#include "desktop/activation/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "desktop/activation/wayland_activation_token.h"

namespace desktop {
namespace {

// Sees every event on its way, and passes on the presses that reach the window. Qt hands
// each input event to the top-level window before the control under it, so watching the
// window alone sees each press once, whatever the control.
class PressFilter final : public QObject {
 public:
  PressFilter(QWidget& window, QObject& context, std::function<void()> pressed)
      : QObject(&context), window_(window), pressed_(std::move(pressed)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::TouchBegin:
      case QEvent::TabletPress:
        if (watched == window_.window()->windowHandle()) pressed_();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> pressed_;
};

}  // namespace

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

void onWindowPressed(QWidget& window, QObject& context, std::function<void()> pressed) {
  new PressFilter(window, context, std::move(pressed));  // owned by context
}

void bringToFront(QWidget& window, const QString& activationToken) {
  // Qt's Wayland plugin activates the window with the token it finds here, and then
  // forgets it; X11 has no use for it. A service that passed none (GNOME Shell's) leaves
  // Qt 6.4 asking the compositor for nothing: a token of the program's own then at least
  // has it told that the window wants the focus.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    const std::optional<QString> token =
        activationToken.isEmpty() ? waylandActivationToken(QGuiApplication::desktopFileName())
                                  : activationToken;
    if (token) qputenv("XDG_ACTIVATION_TOKEN", token->toUtf8());
  }
  // The top-level window: the widget may sit below a title bar of the program's own.
  QWidget& topLevel = *window.window();
  if (topLevel.isMinimized()) topLevel.showNormal();
  topLevel.raise();
  topLevel.activateWindow();
}

}  // namespace desktop
