/*
 * Checks the chick pictures by their decoded pixels: palette, bounding boxes, shell pixel count
 * and the strands above the head. SetUp decodes the file and stops a test whose image has an error
 * or another size, so the bodies can use fixed coordinates. The tests outside the fixture compare
 * pictures with each other, the two red ones byte for byte and red against blue pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "colours.h"
#include "image_files.h"
#include "image_queries.h"
#include "test_names.h"

namespace assets_test {
namespace {

constexpr int kShellPixels = 7264;
constexpr int kHeadTop = 41;  // rows above it hold only the strands

struct ChickCase {
  std::string_view file;
  Rgba shell;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for the parameter,
// so it must stay in the namespace of ChickCase.
void PrintTo(const ChickCase& c, std::ostream* out) {
  *out << c.file;
}

const ChickCase kChicks[] = {{"pbkure.bmp", kRed}, {"pbcerv.bmp", kRed}, {"pbmod.bmp", kBlue}};

Image chick(std::string_view file) {
  return decodeBmp(readFile(committedAsset(file)));
}

class ChickPicture : public ::testing::TestWithParam<ChickCase> {
 protected:
  void SetUp() override {
    image_ = chick(GetParam().file);
    ASSERT_EQ(image_.error, "");
    ASSERT_EQ(image_.width, 145);
    ASSERT_EQ(image_.height, 182);
  }

  Image image_;
};

TEST_P(ChickPicture, UsesOnlyItsFiveFlatColours) {
  std::vector<Rgba> expected{kWhite, GetParam().shell, kYellow, kBeakOrange, kBlack};
  // This loop rejects any foreign colour; the one after it makes sure that no expected colour is
  // missing.
  for (Rgba c : coloursOf(image_)) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), c), expected.end()) << c;
  }
  for (Rgba c : expected) EXPECT_GT(countOf(image_, c), 0) << c;
}

TEST_P(ChickPicture, PartsFillTheirBoxes) {
  const Rgba shell = GetParam().shell;
  struct Part {
    const char* name;
    PixelTest test;
    Box box;
  };
  // Boxes read left, top, right, bottom, with the edges included. The last two entries differ only
  // in their top, which the strands raise from 41 to 18.
  const Part parts[] = {
      {"shell", [&](Rgba c, int, int) { return c == shell; }, {26, 58, 123, 165}},
      {"beak", [](Rgba c, int, int) { return c == kBeakOrange; }, {75, 60, 88, 70}},
      // The black outline is the head's edge, so it counts; the strands start above it.
      {"head",
       [&](Rgba c, int, int y) { return y >= kHeadTop && c != kWhite && c != shell; },
       {55, 41, 100, 86}},
      {"head and strands",
       [&](Rgba c, int, int) { return c != kWhite && c != shell; },
       {55, 18, 100, 86}},
  };
  for (const Part& part : parts) {
    EXPECT_EQ(boundsOf(image_, part.test), part.box) << part.name;
  }
}

TEST_P(ChickPicture, ShellHasItsPixelCount) {
  EXPECT_EQ(countOf(image_, GetParam().shell), kShellPixels);
}

TEST_P(ChickPicture, TwoThinStrandsRiseAboveTheHead) {
  for (int y = 0; y < kHeadTop; ++y) {
    for (int x = 0; x < image_.width; ++x) {
      const Rgba c = image_.at(x, y);
      ASSERT_TRUE(c == kWhite || c == kBlack) << "x " << x << ", y " << y << ": " << c;
    }
  }
  // Halfway up, each strand is one short run of black.
  const int y = (18 + kHeadTop) / 2;
  std::vector<int> runs;
  for (int x = 0; x < image_.width; ++x) {
    if (image_.at(x, y) != kBlack) continue;
    // A run starts where the pixel to the left is not black: black at x 70, 71 and 75 gives runs
    // of 2 and 1. Testing x == 0 first keeps the lookup inside the row.
    if (x == 0 || image_.at(x - 1, y) != kBlack) runs.push_back(0);
    ++runs.back();
  }
  ASSERT_EQ(runs.size(), 2u) << "row " << y;
  for (int run : runs) EXPECT_LE(run, 2) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, ChickPicture, ::testing::ValuesIn(kChicks),
                         [](const auto& row) { return testName(row.param.file); });

TEST(ChickPictures, RedHoldersCarryTheSameFile) {
  EXPECT_EQ(readFile(committedAsset("pbkure.bmp")), readFile(committedAsset("pbcerv.bmp")));
}

// The blink swaps these two pictures, so the shell must be the only thing that changes.
TEST(ChickPictures, ShellColourIsTheOnlyDifferenceBetweenRedAndBlue) {
  const Image red = chick("pbkure.bmp");
  const Image blue = chick("pbmod.bmp");
  ASSERT_EQ(red.pixels.size(), blue.pixels.size());
  int differing = 0;
  for (int y = 0; y < red.height; ++y) {
    for (int x = 0; x < red.width; ++x) {
      if (red.at(x, y) == blue.at(x, y)) continue;
      ++differing;
      EXPECT_EQ(red.at(x, y), kRed) << "x " << x << ", y " << y;
      EXPECT_EQ(blue.at(x, y), kBlue) << "x " << x << ", y " << y;
    }
  }
  // Together with the colour checks in the loop, this count means that the whole shell changed,
  // not just part of it.
  EXPECT_EQ(differing, kShellPixels);
}

}  // namespace
}  // namespace assets_test
