// The BMP reader for the window's pictures: row order, padding, channel order, and what
// it refuses or leaves to Qt.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <vector>

#include "core/form1_description.h"
#include "window/pictures/bmp_image.h"

namespace window_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putLe(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 3 × 2 BMP (rows of 9 bytes padded to 12) whose pixel (x, y) is (10x, 100 + y, 200),
// stored bottom-up, or top-down with a negative height.
Bytes bmp(int bitsPerPixel, bool topDown) {
  const int width = 3, height = 2, stride = 12;
  Bytes bytes(54 + stride * height, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  putLe(bytes, 10, 54, 4);
  putLe(bytes, 14, 40, 4);
  putLe(bytes, 18, width, 4);
  putLe(bytes, 22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
  putLe(bytes, 26, 1, 2);
  putLe(bytes, 28, static_cast<std::uint32_t>(bitsPerPixel), 2);
  for (int y = 0; y < height; ++y) {
    const int row = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &bytes[54 + row * stride + x * 3];
      pixel[0] = 200;                                 // blue
      pixel[1] = static_cast<std::uint8_t>(100 + y);  // green
      pixel[2] = static_cast<std::uint8_t>(10 * x);   // red
    }
  }
  return bytes;
}

TEST(BmpImage, ReadsRowsInOrderWithPaddingAndChannels) {
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    const QImage image = window::decodeBmp(bmp(24, topDown));
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), qRgb(10 * x, 100 + y, 200));
    }
  }
}

TEST(BmpImage, RefusesWhatIsNoBmpAndShortData) {
  Bytes notBmp = bmp(24, false);
  notBmp[0] = 'X';
  EXPECT_TRUE(window::decodeBmp(notBmp).isNull());
  Bytes truncated = bmp(24, false);
  truncated.resize(truncated.size() - 1);
  EXPECT_TRUE(window::decodeBmp(truncated).isNull());
  EXPECT_TRUE(window::decodeBmp({}).isNull());
}

// The form's own pictures read as Qt's reader reads them.
TEST(BmpImage, AgreesWithQtOnTheFormsPictures) {
  for (const char* holder : {"pbkure", "pbmod", "cb3", "cb7", "cb10"}) {
    const model::PictureRef picture = core::loadPicture(holder);
    ASSERT_TRUE(picture) << holder;
    const QImage qt =
        QImage::fromData(picture->bmp.data(), static_cast<int>(picture->bmp.size()), "BMP")
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window::decodeBmp(picture->bmp), qt) << holder;
  }
}

}  // namespace
}  // namespace window_test
