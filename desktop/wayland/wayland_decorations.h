#pragma once

#include <functional>

namespace desktop {

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// Whether asking the Wayland compositor about title bars can change anything: the process
// may run on Wayland through Qt's xdg-shell (QT_QPA_PLATFORM and
// QT_WAYLAND_SHELL_INTEGRATION, when set, name a Wayland platform and xdg-shell), the user
// has not already decided with QT_WAYLAND_DISABLE_WINDOWDECORATION, no WAYLAND_SOCKET was
// handed down (connecting would take the one socket meant for Qt), and there is a place to
// look for a compositor: WAYLAND_DISPLAY as a path, or XDG_RUNTIME_DIR.
bool mayProbeWaylandDecorations(const EnvironmentReader& environment);

// Who draws the window's title bar.
enum class TitleBars {
  Unchanged,   // no xdg-shell compositor answered, or the user decided: as Qt does by itself
  Compositor,  // the compositor draws it
  Program,     // the compositor leaves it to the client, and the program draws its own
};

// To be called before QApplication exists. Asks the compositor, on a connection of its
// own and printing nothing where none answers, whether it announces xdg-shell and
// zxdg_decoration_manager_v1 (then it draws title bars). On a compositor with xdg-shell Qt
// is told not to draw a title bar (QT_WAYLAND_DISABLE_WINDOWDECORATION=1): Qt 6.4 loads
// EGL, and with it Mesa's software renderer and LLVM, merely to decide whether it could
// draw one, which more than doubles the memory of a window that paints only raster
// widgets. Where the compositor draws none either, the answer is Program: the caller then
// puts a title bar of its own on the window, provided Qt does start on Wayland. Elsewhere
// nothing is set.
TitleBars chooseTitleBars();

}  // namespace desktop
