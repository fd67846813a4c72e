#include "window/platform/platform_theme.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace window {

void useBuiltInPlatformTheme() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) return;
  // Qt's own test: the whole variable, whatever its case, names KDE.
  if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").compare(u"KDE", Qt::CaseInsensitive) == 0) return;
  // Leaves Qt's generic theme alone in its list of themes to try, whatever the desktop.
  QGuiApplication::setDesktopSettingsAware(false);
}

}  // namespace window
