// Pictures at a device pixel ratio of 2: the sharper siblings drawn at twice the
// resolution, chosen by the picture cache and shown by the window, pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "core/form1_description.h"
#include "model/picture.h"
#include "tests/support/test_window.h"
#include "window/pictures/picture_cache.h"

namespace window_test {
namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

QImage decodedAsset(const std::string& file) {
  const auto bytes = assets::file(file);
  EXPECT_FALSE(bytes.empty()) << file;
  const char* format = file.ends_with(".png") ? "PNG" : "BMP";
  return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format)
      .convertToFormat(QImage::Format_RGB32);
}

// The window as a screen of twice the density shows it, one image pixel per device pixel.
QImage deviceGrab(TestWindow& window) {
  const QPixmap pixmap = window.window().grab();
  EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QRect deviceRect(TestWindow& window, const char* name) {
  const QRect r = window.widget(name)->geometry();
  return QRect(2 * r.x(), 2 * r.y(), 2 * r.width(), 2 * r.height());
}

// Edges of this colour, along rows and columns, that fall inside a logical pixel: between
// an even and an odd device pixel, counted from the image's corner at a whole logical
// pixel. A picture with doubled pixels never has one: each of its runs starts and ends on
// logical pixel boundaries.
int edgesInsideLogicalPixels(const QImage& image, QRgb colour) {
  const QRgb c = colour | 0xFF000000u;
  int edges = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool here = image.pixel(x, y) == c;
      if (x % 2 == 1 && here != (image.pixel(x - 1, y) == c)) ++edges;
      if (y % 2 == 1 && here != (image.pixel(x, y - 1) == c)) ++edges;
    }
  }
  return edges;
}

struct Holder {
  const char* name;
  QSize size;  // logical pixels
};

const Holder kHolders[] = {
    {"pbkure", {145, 182}}, {"pbcerv", {145, 182}}, {"pbmod", {145, 182}},
    {"cb3", {123, 157}},    {"cb7", {123, 157}},    {"cb10", {123, 157}},
};

// From a ratio of 1.5 the cache hands out the double-size sibling at a ratio of 2, so that
// it covers the logical size of the picture itself; below, the picture itself.
TEST(PictureCache, ChoosesTheSiblingForTheDevicePixelRatio) {
  struct Row {
    qreal ratio;
    bool sharp;
  };
  for (const Holder& holder : kHolders) {
    const model::PictureRef picture = core::loadPicture(holder.name);
    window::PictureCache cache;
    for (Row row :
         {Row{1.0, false}, Row{1.25, false}, Row{1.5, true}, Row{2.0, true}, Row{3.0, true}}) {
      SCOPED_TRACE(std::string(holder.name) + " at " + std::to_string(row.ratio));
      const QPixmap& pixmap = cache.pixmap(picture, row.ratio);
      EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), holder.size);
      EXPECT_EQ(pixmap.devicePixelRatio(), row.sharp ? 2.0 : 1.0);
      const std::string file = std::string(holder.name) + (row.sharp ? "@2x.png" : ".bmp");
      EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), decodedAsset(file));
    }
  }
}

// Only the embedded pictures have siblings; the same bytes elsewhere are shown as they are.
TEST(PictureCache, PictureWithoutSiblingStaysAtItsOwnSize) {
  const auto embedded = assets::file("pbkure.bmp");
  static const std::vector<std::uint8_t> copy(embedded.begin(), embedded.end());
  window::PictureCache cache;
  const QPixmap& pixmap = cache.pixmap(model::makePicture(copy), 2.0);
  EXPECT_EQ(pixmap.devicePixelRatio(), 1.0);
  EXPECT_EQ(pixmap.size(), QSize(145, 182));
  EXPECT_TRUE(cache.pixmap(nullptr, 2.0).isNull());
}

// The eggs are centred on their buttons as at single density, 13 logical pixels left and
// 2 up of the picture's own place, and show every device pixel of the sharp picture.
TEST(DoubleDensityWindow, EggButtonsShowTheSharpEggsCentred) {
  Form1Window window;
  const QImage screen = deviceGrab(window);
  ASSERT_EQ(screen.size(), 2 * window.window().size());
  for (const char* button : {"cb3", "cb7", "cb10"}) {
    SCOPED_TRACE(button);
    const QRect face = deviceRect(window, button);
    const QImage egg = decodedAsset(std::string(button) + "@2x.png");
    // Inside the bevel and the focus frame.
    const QRect inner = QRect(QPoint(0, 0), face.size()).adjusted(12, 12, -12, -12);
    const QImage shown = screen.copy(face).copy(inner);
    EXPECT_EQ(shown, egg.copy(inner.translated(26, 4)));
    EXPECT_GT(edgesInsideLogicalPixels(shown, kBlack), 40)
        << "the outline steps in single device pixels";
  }
}

// At completion the sharp chick shows, its shell edge stepping in single device pixels,
// and the blink swaps it for the sharp blue one and back.
TEST(DoubleDensityWindow, ChickIsSharpAndBlinksAtTwiceTheDensity) {
  Form1Window window;
  window.click("cb3");
  for (int tick = 0; tick < 40 && window.widget("pbkure")->isHidden(); ++tick) window.advance(100);
  ASSERT_FALSE(window.widget("pbkure")->isHidden());
  const QRect box = deviceRect(window, "pbkure");
  const QRect visible(QPoint(0, 0), box.size());

  const QImage red = deviceGrab(window).copy(box);
  EXPECT_EQ(red, decodedAsset("pbkure@2x.png").copy(visible));
  EXPECT_GT(edgesInsideLogicalPixels(red, kRed), 40)
      << "the shell's rim steps in single device pixels";
  window.advance(1'000);
  EXPECT_EQ(deviceGrab(window).copy(box), decodedAsset("pbmod@2x.png").copy(visible));
  window.advance(1'000);
  EXPECT_EQ(deviceGrab(window).copy(box), red);
}

TEST(DoubleDensityWindow, WindowIconComesUpTo64Pixels) {
  Form1Window window;
  const QList<QSize> sizes = window.window().windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(64, 64)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

}  // namespace
}  // namespace window_test
