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
#include "window/palette/dark_palette.h"
#include "window/palette/readable_colours.h"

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

TEST(ReadableColours, ContrastIsWcags) {
  EXPECT_DOUBLE_EQ(window::contrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(window::contrastRatio(QColor(0x353535), QColor(0x353535)), 1.0);
  EXPECT_NEAR(window::contrastRatio(QColor(0xC00000), QColor(0x353535)), 1.89, 0.01);
  EXPECT_NEAR(window::contrastRatio(QColor(0x00C000), QColor(0xEFEFEF)), 2.14, 0.01);
}

// The program's own colours on the light face and the dark one, in the message's large font
// and in a small one.
TEST(ReadableColours, OwnColoursAreLightenedOnADarkFaceOnly) {
  QFont large;
  large.setPixelSize(24);  // 18 points at 96 dpi
  large.setBold(true);
  QFont small;
  small.setPixelSize(11);
  struct Case {
    QRgb own;
    QRgb face;
    const QFont* font;
    double least;  // contrast drawn, at least; 0: the own colour exactly
  };
  const Case cases[] = {
      {0xC00000, 0xEFEFEF, &large, 0},   {0x00C000, 0xEFEFEF, &large, 0},
      {0x00C000, 0xEFEFEF, &small, 0},   {0xC00000, 0x353535, &large, 3.5},
      {0x00C000, 0x353535, &large, 0},   {0x00C000, 0x353535, &small, 5.0},
      {0xC00000, 0x353535, &small, 5.0}, {0xF0F0F0, 0x353535, &small, 0},
      {0x000000, 0x000000, &small, 5.0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(QColor(row.own).name().toStdString() + " on " +
                 QColor(row.face).name().toStdString());
    const QColor drawn = window::readableTextColour(QColor(row.own), QColor(row.face), *row.font);
    if (row.least == 0) {
      EXPECT_EQ(drawn, QColor(row.own));
      continue;
    }
    EXPECT_GE(window::contrastRatio(drawn, QColor(row.face)), row.least);
    EXPECT_LT(window::contrastRatio(drawn, QColor(row.face)), row.least + 0.3) << "no lighter";
    if (QColor(row.own).hslSaturation() > 0) {
      EXPECT_EQ(drawn.hslHue(), QColor(row.own).hslHue());
      EXPECT_EQ(drawn.hslSaturation(), QColor(row.own).hslSaturation());
    }
  }
}

TEST(ReadableColours, TheScrollBoxStandsOutOnTheDarkTroughAndStaysOnTheLight) {
  const QPalette dark = window::darkPalette();
  const window::ScrollBoxColours onDark = window::scrollBoxColours(dark);
  // Fusion's trough on the dark face, as the screen shows it.
  EXPECT_GE(window::contrastRatio(onDark.fill, QColor(0x484848)), 3.5);
  QPalette light(QColor(0xEFEFEF));
  const window::ScrollBoxColours onLight = window::scrollBoxColours(light);
  EXPECT_EQ(onLight.fill, light.color(QPalette::Button).darker(125));
  EXPECT_EQ(onLight.outline, light.color(QPalette::Dark).darker(130));
}

// The message's red is drawn lighter on the dark face and the form's own again on the
// light one; the logic's colour, which the blink compares, never changes.
TEST_F(Palette, TheDarkFaceDrawsTheRedLighterAndLeavesTheFormsColour) {
  Form1Window window;
  auto& message = window.control<model::Label>("lbhotovo");
  message.Visible = true;
  message.ForeColor = core::kRed;
  window::ApplicationPalette palette;
  const QRect area = window.widget("lbhotovo")->geometry();
  const QColor own = window::toQColor(core::kRed);
  EXPECT_GT(countColor(window.grab(), area, own.rgb()), 50);

  palette.preferDark(true);
  QApplication::processEvents();
  const QColor drawn = window.widget("lbhotovo")->palette().color(QPalette::WindowText);
  EXPECT_NE(drawn, own);
  EXPECT_EQ(drawn.hslHue(), 0) << drawn.name().toStdString();
  EXPECT_GE(window::contrastRatio(drawn, QColor(0x353535)), 3.0);
  EXPECT_GT(countColor(window.grab(), area, drawn.rgb()), 50);
  EXPECT_EQ(countColor(window.grab(), area, own.rgb()), 0);
  EXPECT_EQ(message.ForeColor.get(), core::kRed);

  // The blink's next phase, and back: each drawn for the face it is on.
  message.ForeColor = core::kGreen;
  EXPECT_GT(countColor(window.grab(), area, window::toQColor(core::kGreen).rgb()), 50);
  message.ForeColor = core::kRed;
  EXPECT_GT(countColor(window.grab(), area, drawn.rgb()), 50);

  palette.preferDark(false);
  QApplication::processEvents();
  EXPECT_GT(countColor(window.grab(), area, own.rgb()), 50);
}

}  // namespace
}  // namespace window_test
