#pragma once

namespace window {

// Qt's platform theme: one of those built into Qt, not a plug-in. On GTK-based desktops
// (GNOME, Xfce, MATE, Cinnamon) Qt would load its GTK 3 theme, and GTK would bring in GL,
// Mesa and LLVM: three times the memory of the window, for fonts the controls choose
// themselves and colours that follow the settings portal's light or dark instead. KDE's
// built-in theme, which reads the desktop's colour scheme from its files, is kept. A theme
// the user names in QT_QPA_PLATFORMTHEME is loaded as asked. Must run before the
// QApplication is made.
void useBuiltInPlatformTheme();

}  // namespace window
