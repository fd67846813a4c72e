#pragma once

#include <QString>
#include <optional>

namespace desktop {

// A fresh activation token from the Wayland compositor (xdg-activation-v1), asked on a
// connection of the program's own, for the menu entry `appId`. Made without a recent input
// event, it does not let the window take the focus; but a compositor that will not hand
// the focus over tells the person that the window wants it: GNOME Shell says that the
// program "is ready", and clicking that brings the window forward. Nothing where the
// compositor offers no activation, or there is no Wayland display.
std::optional<QString> waylandActivationToken(const QString& appId);

}  // namespace desktop
