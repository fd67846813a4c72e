// Pictures on screen: the eggs on their buttons, the chick at completion and its blink.

#include <gtest/gtest.h>

#include <QImage>

#include "core/form1_description.h"
#include "tests/support/test_window.h"

namespace window_test {
namespace {

QImage decoded(const char* holder) {
  const model::PictureRef picture = core::loadPicture(holder);
  return QImage::fromData(picture->bmp.data(), static_cast<int>(picture->bmp.size()), "BMP")
      .convertToFormat(QImage::Format_RGB32);
}

QRect rectOf(TestWindow& window, const char* name) {
  return window.widget(name)->geometry();
}

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGreen = qRgb(0, 192, 0);
constexpr QRgb kDarkRed = qRgb(192, 0, 0);

// After an egg the chick shows drawn from pbkure's corner; each blink swaps its shell
// between red and blue and changes nothing else; the hidden stores never show.
TEST(Pictures, ChickShowsAtCompletionAndBlinksItsShell) {
  Form1Window window;
  const QImage atStart = window.grab();
  window.click("cb3");
  // Up to the tick that reads 00:00:00, about three seconds on.
  for (int tick = 0; tick < 40 && window.widget("pbkure")->isHidden(); ++tick) window.advance(100);
  ASSERT_FALSE(window.widget("pbkure")->isHidden());

  const QRect box = rectOf(window, "pbkure");
  const QRect visible(QPoint(0, 0), box.size());  // the picture, clipped by the box
  const QImage red = decoded("pbcerv").copy(visible);
  const QImage blue = decoded("pbmod").copy(visible);
  const int shell = countColor(red, red.rect(), kRed);
  ASSERT_GT(shell, 0);

  const QImage first = window.grab().copy(box);
  EXPECT_EQ(first, red);
  EXPECT_GT(countColor(first, QRect(0, 0, box.width() / 2 + 20, box.height()), kRed), 0)
      << "the shell starts at the top left of the box";

  const QRect message = rectOf(window, "lbhotovo");
  EXPECT_GT(countColor(window.grab(), message, kGreen), 50);
  // The window repaints on its own; a grab would paint everything. The clock's new second
  // lies under the chick and repaints nothing there; a new picture repaints where it
  // differs from the old one.
  PaintCounter chick(window.widget("pbkure"));
  const QRegion wholeBox(QRect(QPoint(0, 0), box.size()));
  chick.reset();
  window.advance(999);
  EXPECT_TRUE(chick.painted().isEmpty()) << "the clock under the chick is not drawn";
  EXPECT_EQ(window.grab().copy(box), red) << "no blink before a full second";
  chick.reset();
  window.advance(1);
  const QRegion blinked = chick.painted().intersected(wholeBox);
  EXPECT_NE(blinked, wholeBox) << "only the shell is painted again";
  const QImage whole = window.grab();
  const QImage second = whole.copy(box);
  EXPECT_EQ(second, blue);
  // The message turns dark red (ForeColor 0x0000C0, red in the low byte).
  EXPECT_GT(countColor(whole, message, kDarkRed), 50);
  EXPECT_EQ(countColor(whole, message, kGreen), 0);
  int changed = 0;
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      if (first.pixel(x, y) == second.pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(blinked.contains(QPoint(x, y))) << "a changed pixel at " << x << ", " << y;
      EXPECT_EQ(first.pixel(x, y), kRed | 0xFF000000u);
      EXPECT_EQ(second.pixel(x, y), kBlue | 0xFF000000u);
    }
  }
  EXPECT_EQ(changed, shell);

  window.advance(1'000);
  const QImage third = window.grab();
  EXPECT_EQ(third.copy(box), red);
  for (const char* store : {"pbmod", "pbcerv"}) {
    EXPECT_EQ(third.copy(rectOf(window, store)), atStart.copy(rectOf(window, store))) << store;
  }
}

struct Egg {
  const char* button;
  QRgb yolk;
};

void PrintTo(const Egg& egg, std::ostream* out) {
  *out << egg.button;
}

class EggButton : public testing::TestWithParam<Egg> {};

// The 123 × 157 egg is centred on its 97 × 153 button: navy around a white egg whose
// middle is the button's, the yolk below that, and the bevel left uncovered.
TEST_P(EggButton, ShowsItsEggCentred) {
  Form1Window window;
  const QImage face = window.grab().copy(rectOf(window, GetParam().button));
  const QPoint centre(face.width() / 2, face.height() / 2);
  EXPECT_EQ(face.pixel(centre), kWhite | 0xFF000000u);
  // Where the picture's yolk lies, 13 px left and 2 px up of its own place.
  EXPECT_GT(countColor(face, QRect(centre.x() - 8, centre.y() + 20, 16, 30), GetParam().yolk), 200);
  EXPECT_GT(countColor(face, QRect(centre.x() - 40, centre.y() - 70, 80, 25), kNavy), 1000);
  EXPECT_EQ(countColor(face, QRect(0, 0, 2, face.height()), kNavy), 0) << "clipped by the bevel";
}

INSTANTIATE_TEST_SUITE_P(Form1, EggButton,
                         testing::Values(Egg{"cb3", qRgb(242, 208, 13)},
                                         Egg{"cb7", qRgb(237, 166, 18)},
                                         Egg{"cb10", qRgb(255, 255, 0)}),
                         [](const auto& row) { return std::string(row.param.button); });

}  // namespace
}  // namespace window_test
