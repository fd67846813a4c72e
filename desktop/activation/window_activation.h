#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace desktop {

// Calls `activated` each time the window becomes the active one (the person clicks it,
// switches to it, or the window manager hands it the focus), for as long as `context`
// lives.
void onWindowActivated(QWidget& window, QObject& context, std::function<void()> activated);

// Calls `pressed` at each press of a mouse button, a key or a finger in the window, on
// whichever of its controls, for as long as `context` lives.
void onWindowPressed(QWidget& window, QObject& context, std::function<void()> pressed);

// Asks the desktop to show the window in front and give it the focus, as a click on its
// notification does. On Wayland the compositor grants that only with an activation token,
// which `activationToken` carries where the notification service passed one; on X11 the
// window manager is asked.
void bringToFront(QWidget& window, const QString& activationToken);

}  // namespace desktop
