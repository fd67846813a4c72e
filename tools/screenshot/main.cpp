// minutka-screenshot OUTPUT_DIRECTORY: saves the window at start, while counting down, at
// completion after an egg button, and one blink later, as PNG files of its client area.
// Time is virtual and the clock starts at a fixed time of day, so the pictures repeat
// exactly. Runs without a display (offscreen) unless QT_QPA_PLATFORM says otherwise;
// QT_SCALE_FACTOR=2 gives pictures of twice the size, named *@2x.png.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/form1.h"
#include "core/form1_description.h"
#include "window/runtime.h"
#include "tests/support/virtual_time.h"

namespace {

constexpr std::int64_t kWallStartMs = ((14 * 60 + 5) * 60 + 12) * 1000 + 250;  // 14:05:12.250

struct Shot {
  const char* file;
  const char* press;       // a button clicked first, if any
  std::int64_t advanceMs;  // virtual time let pass before the picture
};

// In order: each shot goes on from the state the previous one left.
constexpr Shot kShots[] = {
    {"start", nullptr, 100},         // the clock has filled in
    {"countdown", "cb10", 3'400},    // ten seconds, three and a bit gone
    {"completion", nullptr, 7'000},  // the egg is done: message and chick
    {"blink", nullptr, 1'000},       // the first blink: dark red text, blue shell
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: minutka-screenshot OUTPUT_DIRECTORY\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);

  window_test::VirtualTime* time = nullptr;
  int status = EXIT_SUCCESS;
  window::QtRuntime runtime(
      core::form1Description(), core::loadPicture,
      [&time](model::Form& form, window::EventGuard& guard) {
        auto source = std::make_unique<window_test::VirtualTime>(form, guard, kWallStartMs);
        time = source.get();
        return source;
      },
      [&status](const model::RuntimeError& error) {
        std::fprintf(stderr, "minutka-screenshot: %s\n", error.what());
        status = EXIT_FAILURE;
      });
  core::Form1 form1(runtime.form(), runtime.clock());
  runtime.load();
  runtime.show();
  // Active, as on a desktop, so the focused button shows its focus.
  runtime.window().activateWindow();
  QApplication::processEvents();

  const QDir directory(QString::fromLocal8Bit(argv[1]));
  if (!directory.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "minutka-screenshot: cannot create %s\n", argv[1]);
    return EXIT_FAILURE;
  }
  for (const Shot& shot : kShots) {
    if (shot.press != nullptr) {
      // As a mouse click does: the button takes the focus, then is activated.
      if (auto* button = dynamic_cast<QPushButton*>(runtime.window().widgetFor(shot.press))) {
        button->setFocus(Qt::MouseFocusReason);
        button->click();
      }
    }
    time->advance(shot.advanceMs);
    QApplication::processEvents();
    const QPixmap picture = runtime.window().grab();
    const QString suffix = picture.devicePixelRatio() == 1.0
                               ? QString()
                               : QStringLiteral("@%1x").arg(picture.devicePixelRatio());
    const QString path =
        directory.filePath(QString::fromUtf8(shot.file) + suffix + QStringLiteral(".png"));
    if (!picture.save(path, "PNG")) {
      std::fprintf(stderr, "minutka-screenshot: cannot write %s\n", qPrintable(path));
      return EXIT_FAILURE;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return status;
}
