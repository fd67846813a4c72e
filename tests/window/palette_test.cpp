// The window's colours where the desktop prefers dark: the form and the controls without
// colours of their own turn dark, the message keeps its green, and light comes back as it
// was. A desktop whose own palette is dark already keeps it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "core/texts.h"
#include "tests/support/test_window.h"
#include "window/controls/units.h"
#include "window/palette/application_palette.h"

namespace window_test {
namespace {

// The application's palette is the process's: each test leaves it as it found it.
class Palette : public testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(original_); }

  static int pixelsWhere(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
  }

  const QPalette original_ = QApplication::palette();
};

bool isLight(QRgb pixel) {
  return qGray(pixel) > 200;
}
bool isDark(QRgb pixel) {
  return qGray(pixel) < 60;
}

TEST_F(Palette, DarkTurnsTheFormDarkAndKeepsTheProgramsOwnColours) {
  Form1Window window;
  window.show();
  window.control<model::Label>("lbhotovo").Visible = true;
  window::ApplicationPalette palette;
  const QRect face(0, 0, 12, 12);  // the form's own surface, under no control
  const QRect hodin = window.widget("hodin")->geometry();
  const QRect message = window.widget("lbhotovo")->geometry();
  const QRgb green = window::toQColor(core::kGreen).rgb();

  const QImage light = window.grab();
  EXPECT_EQ(pixelsWhere(light, face, isLight), face.width() * face.height());
  EXPECT_GT(pixelsWhere(light, hodin, isDark), 20) << "dark text on the light face";

  palette.preferDark(true);
  QApplication::processEvents();  // the widgets hear of the application's palette later
  const QImage dark = window.grab();
  EXPECT_EQ(pixelsWhere(dark, face, isDark), face.width() * face.height());
  EXPECT_GT(pixelsWhere(dark, hodin, isLight), 20) << "light text on the dark face";
  EXPECT_GT(pixelsWhere(dark, hodin, isDark), hodin.width() * hodin.height() / 2)
      << "the label's own background follows the form's";
  EXPECT_GT(countColor(dark, message, green), 50) << "the message keeps its green";

  palette.preferDark(false);
  QApplication::processEvents();
  EXPECT_EQ(window.grab(), light);
}

TEST_F(Palette, ADarkPlatformPaletteIsKept) {
  QPalette platformDark(QColor(0x20, 0x30, 0x40));  // a desktop scheme of its own
  platformDark.setColor(QPalette::WindowText, Qt::white);
  QApplication::setPalette(platformDark);
  window::ApplicationPalette palette;
  palette.preferDark(true);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
}

}  // namespace
}  // namespace window_test
