// minutka: a kitchen timer in one window. It takes no command line, reads and writes no
// files, and ends when its window is closed (status 0) or after a run-time error (1).

#include <QApplication>
#include <cstdlib>

#include "core/form1.h"
#include "core/form1_description.h"
#include "ui/completion_alert.h"
#include "ui/desktop_alerts.h"
#include "ui/error_dialog.h"
#include "ui/runtime.h"
#include "ui/system_time.h"
#include "ui/wayland_decorations.h"

int main(int, char** argv) {
  // Only the program's name reaches Qt: the window has no options, not even Qt's own.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  ui::preferCompositorTitleBars();  // read by Qt's Wayland plugin, so before it loads
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("minutka"));
  // Lets Wayland desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.minutka.Minutka"));

  ui::QtRuntime runtime(core::form1Description(), core::loadPicture, ui::systemTime,
                        ui::reportAndExit);
  core::Form1 form1(runtime.form(), runtime.clock());
  ui::DesktopAlerts alerts;
  ui::CompletionAlert completionAlert(runtime.form(), runtime.window(), alerts);
  runtime.load();
  if (runtime.guard().failed()) return EXIT_FAILURE;
  runtime.show();
  return QApplication::exec();
}
