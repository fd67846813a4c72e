// minutka: a kitchen timer in one window. It reads and writes no files, and ends when its
// window is closed or it is asked to end by SIGTERM, SIGINT or SIGHUP (status 0), or after a
// run-time error or without a display (1). Its command line has --help and --version (status 0, no
// window), --start and --egg, which open it counting, and the options of every Qt program;
// anything else is a mistake (status 2).

#include <QApplication>
#include <cstdlib>

#include "app/app_id.h"
#include "app/color_scheme_palette.h"
#include "app/command_line.h"
#include "app/missing_display.h"
#include "app/teardown_deadline.h"
#include "app/termination.h"
#include "app/window_seen.h"
#include "core/countdown_watch.h"
#include "core/form1.h"
#include "core/form1_description.h"
#include "core/start_request.h"
#include "core/unseen_plan.h"
#include "core/wake_plan.h"
#include "desktop/appearance/settings_portal.h"
#include "desktop/attention/completion_alert.h"
#include "desktop/attention/desktop_alerts.h"
#include "desktop/bus/silent_bus.h"
#include "desktop/power/countdown_inhibit.h"
#include "desktop/power/desktop_inhibit.h"
#include "desktop/taskbar/launcher_entry.h"
#include "desktop/taskbar/shared_taskbar_entry.h"
#include "desktop/taskbar/taskbar_progress.h"
#include "desktop/wayland/wayland_decorations.h"
#include "window/errors/error_dialog.h"
#include "window/platform/platform_theme.h"
#include "window/platform/x11_images.h"
#include "window/runtime.h"
#include "window/timers/system_time.h"

int main(int argc, char** argv) {
  core::StartRequest start;
  if (const auto status = app::answerCommandLine(argc, argv, start)) return *status;
  // All before Qt's platform plugins load: the Wayland one is told whether to draw title
  // bars, the X11 one how to send pictures, and Qt which platform theme to pick; and a bus
  // that does not answer is left out before Qt's accessibility bridge connects to it.
  desktop::leaveOutSilentBuses();
  const desktop::TitleBars titleBars = desktop::chooseTitleBars();
  window::preferImagesOverTheConnection();
  window::useBuiltInPlatformTheme();
  app::catchMissingDisplay();
  app::TeardownDeadline teardown;  // outlives the QApplication
  QApplication application(argc, argv);
  // Goes after every object below, before the QApplication: Qt's teardown is then bounded.
  const app::TeardownDeadline::Arming teardownArming(teardown);
  app::displayFound();
  const app::Termination termination;
  app::ColorSchemePalette colorSchemePalette;  // asked first, answered while the rest is made
  desktop::SettingsPortal settingsPortal(colorSchemePalette);
  QApplication::setApplicationName(QStringLiteral("minutka"));
  // Lets Wayland desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(app::kAppId));

  window::QtRuntime runtime(core::form1Description(), core::loadPicture, window::systemTime,
                            window::reportAndExit);
  core::Form1 form1(runtime.form(), runtime.clock());
  const core::WakePlan wakePlan(form1, runtime.form(), runtime.clock());
  core::UnseenPlan unseenPlan(form1, runtime.form(), [&wakePlan](const model::Timer& timer) {
    return wakePlan.next(timer);
  });
  runtime.time().plan([&unseenPlan](const model::Timer& timer) { return unseenPlan.next(timer); });
  core::CountdownWatch countdown(form1, runtime.form());
  desktop::DesktopAlerts alerts;
  desktop::CompletionAlert completionAlert(countdown, runtime.window(), alerts);
  desktop::LauncherEntry launcherEntry(QGuiApplication::desktopFileName());
  desktop::SharedTaskbarEntry sharedEntry(countdown, launcherEntry,
                                          QGuiApplication::desktopFileName(), runtime.clock());
  desktop::TaskbarProgress taskbarProgress(countdown, runtime.window(), sharedEntry,
                                           runtime.clock());
  unseenPlan.needCountdownAt([&taskbarProgress] { return taskbarProgress.nextStepSteadyMs(); });
  desktop::DesktopInhibit desktopInhibit;
  desktop::CountdownInhibit countdownInhibit(countdown, desktopInhibit);
  runtime.load();
  runtime.enter([&start](model::Form& form) { core::pressAsAsked(form, start); });
  if (runtime.guard().failed()) return teardown.exitStatus(EXIT_FAILURE);
  // Every xdg-shell compositor takes the request to minimise (one that cannot ignores it).
  if (titleBars == desktop::TitleBars::Program &&
      QGuiApplication::platformName().startsWith(u"wayland")) {
    runtime.addOwnTitleBar();
  }
  runtime.show();
  const app::WindowSeen windowSeen(runtime, unseenPlan);
  return teardown.exitStatus(QApplication::exec());
}
