#include <gtest/gtest.h>

#include <string>

#include "colours.h"
#include "image_files.h"
#include "test_names.h"

namespace assets_test {
namespace {

const int kPngSizes[] = {16, 32, 48, 256};

Image iconPng(int size) {
  return decodePng(readFile(committedAsset("icon-" + std::to_string(size) + ".png")));
}

class IconPng : public ::testing::TestWithParam<int> {};

TEST_P(IconPng, DecodesWithValidChecksumsAtItsSize) {
  const Image icon = iconPng(GetParam());
  ASSERT_EQ(icon.error, "");
  EXPECT_EQ(icon.width, GetParam());
  EXPECT_EQ(icon.height, GetParam());
}

TEST_P(IconPng, ShowsAWindowWithABlueTitleBar) {
  const int size = GetParam();
  const Image icon = iconPng(size);
  ASSERT_EQ(icon.error, "");
  EXPECT_EQ(icon.at(size / 2, size * 2 / 3), kWhite) << "client area";
  bool blueTitle = false;
  for (int y = 0; y < size / 4; ++y) {
    const Rgba c = icon.at(size / 4, y);
    blueTitle = blueTitle || (c.a == 255 && c.b >= 160 && c.r < 64 && c.g < 96);
  }
  EXPECT_TRUE(blueTitle);
  // Transparency only rounds off the corners; the window itself is opaque.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba c = icon.at(x, y);
      const bool corner =
          (x < size / 8 || x >= size - size / 8) && (y < size / 8 || y >= size - size / 8);
      if (corner) continue;
      ASSERT_EQ(c.a, 255) << "x " << x << ", y " << y;
    }
  }
}

// Flat colours deflate to a sliver of their four bytes a pixel; stored blocks would be
// larger than the pixels themselves.
TEST_P(IconPng, IsCompressedToUnderAByteAPixel) {
  const int size = GetParam();
  EXPECT_LT(readFile(committedAsset("icon-" + std::to_string(size) + ".png")).size(),
            static_cast<std::size_t>(size * size));
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, IconPng, ::testing::ValuesIn(kPngSizes),
                         [](const auto& row) { return "size" + std::to_string(row.param); });

// The window may take its icon from either file, so both must show the same picture.
TEST(IconBmp, MatchesThePngOfItsSize) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    const Image bmp = decodeBmp(readFile(committedAsset("icon-" + std::to_string(size) + ".bmp")));
    const Image png = iconPng(size);
    ASSERT_EQ(bmp.error, "");
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(bmp.pixels, png.pixels);
  }
}

}  // namespace
}  // namespace assets_test
