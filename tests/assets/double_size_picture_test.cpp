// The name@2x pictures: the same shapes drawn at twice the resolution, for screens of twice
// the density. They must show what their siblings show, in the same flat colours, and be
// sharper than a copy with every pixel doubled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "colours.h"
#include "image_files.h"
#include "image_queries.h"
#include "test_names.h"

namespace assets_test {
namespace {

struct Sibling {
  std::string_view name;  // the file is name.bmp, its sibling name@2x.png
  bool curved;            // has curves or slants; otherwise only upright rectangles
};

void PrintTo(const Sibling& c, std::ostream* out) {
  *out << c.name;
}

const Sibling kSiblings[] = {
    {"pbkure", true}, {"pbcerv", true}, {"pbmod", true},    {"cb3", true},
    {"cb7", true},    {"cb10", true},   {"icon-32", false},
};

Image picture(std::string_view name) {
  return decodeBmp(readFile(committedAsset(std::string(name) + ".bmp")));
}

Bytes doubleSizeFile(std::string_view name) {
  return readFile(committedAsset(std::string(name) + "@2x.png"));
}

Image doubleSizePicture(std::string_view name) {
  return decodePng(doubleSizeFile(name));
}

// How the 2 × 2 blocks of the double-size picture agree with the pixels they stand for.
struct BlockAgreement {
  int blocks = 0;
  int uniform = 0;   // all four device pixels have the picture pixel's colour
  int touching = 0;  // at least one has
  int mixed = 0;     // the four are not all of one colour
};

BlockAgreement compareBlocks(const Image& single, const Image& twice) {
  BlockAgreement result;
  for (int y = 0; y < single.height; ++y) {
    for (int x = 0; x < single.width; ++x) {
      const Rgba block[] = {twice.at(2 * x, 2 * y), twice.at(2 * x + 1, 2 * y),
                            twice.at(2 * x, 2 * y + 1), twice.at(2 * x + 1, 2 * y + 1)};
      const auto same = std::count(std::begin(block), std::end(block), single.at(x, y));
      ++result.blocks;
      result.uniform += same == 4;
      result.touching += same > 0;
      result.mixed += std::count(std::begin(block), std::end(block), block[0]) != 4;
    }
  }
  return result;
}

class DoubleSizePicture : public ::testing::TestWithParam<Sibling> {
 protected:
  void SetUp() override {
    single_ = picture(GetParam().name);
    twice_ = doubleSizePicture(GetParam().name);
    ASSERT_EQ(single_.error, "");
    ASSERT_EQ(twice_.error, "");
    ASSERT_EQ(twice_.width, 2 * single_.width);
    ASSERT_EQ(twice_.height, 2 * single_.height);
  }

  Image single_;
  Image twice_;
};

// Nothing smoothed or blended: exactly the sibling's colours, each of them still there.
TEST_P(DoubleSizePicture, UsesExactlyTheColoursOfItsSibling) {
  std::vector<Rgba> expected = coloursOf(single_);
  for (Rgba c : coloursOf(twice_)) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), c), expected.end()) << c;
  }
  for (Rgba c : expected) EXPECT_GT(countOf(twice_, c), 0) << c;
}

// Every part lies where its sibling's does, to the device pixel.
TEST_P(DoubleSizePicture, EachColourFillsTheDoubledBoxOfItsSibling) {
  for (Rgba c : coloursOf(single_)) {
    SCOPED_TRACE(::testing::PrintToString(c));
    const Box small = *boundsOf(single_, c);
    const Box doubled{2 * small.left, 2 * small.top, 2 * small.right + 1, 2 * small.bottom + 1};
    const Box large = *boundsOf(twice_, c);
    EXPECT_LE(std::abs(large.left - doubled.left), 1) << large << " against " << doubled;
    EXPECT_LE(std::abs(large.top - doubled.top), 1) << large << " against " << doubled;
    EXPECT_LE(std::abs(large.right - doubled.right), 1) << large << " against " << doubled;
    EXPECT_LE(std::abs(large.bottom - doubled.bottom), 1) << large << " against " << doubled;
  }
}

// Block by block the pictures agree, except along edges, where the finer grid steps in
// single device pixels. A copy with doubled pixels would have no mixed block at all.
TEST_P(DoubleSizePicture, AgreesBlockByBlockAndStepsFinerAlongCurves) {
  const BlockAgreement a = compareBlocks(single_, twice_);
  EXPECT_GE(a.touching, a.blocks - a.blocks / 1000) << "pixels whose block lacks their colour";
  EXPECT_GE(a.uniform, a.blocks - a.blocks / 25) << "pixels whose block is not all theirs";
  if (GetParam().curved) {
    EXPECT_GE(a.mixed, a.blocks / 100) << "edges as coarse as the single-size picture's";
  } else {
    EXPECT_EQ(a.uniform, a.blocks) << "upright rectangles land on whole picture pixels";
  }
}

// Four times the pixels, yet deflated flat colours make the sharper picture a small part
// of the program beside the BMP it doubles.
TEST_P(DoubleSizePicture, IsAFractionOfTheSizeOfItsSibling) {
  const std::size_t single = readFile(committedAsset(std::string(GetParam().name) + ".bmp")).size();
  EXPECT_LT(doubleSizeFile(GetParam().name).size(), single / 10);
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, DoubleSizePicture, ::testing::ValuesIn(kSiblings),
                         [](const auto& row) { return testName(row.param.name); });

// The blink swaps pbkure's picture for pbmod's and back, at either size.
TEST(DoubleSizeChick, ShellIsTheOnlyDifferenceBetweenRedAndBlue) {
  const Image red = doubleSizePicture("pbkure");
  const Image blue = doubleSizePicture("pbmod");
  ASSERT_EQ(red.pixels.size(), blue.pixels.size());
  int differing = 0;
  for (int y = 0; y < red.height; ++y) {
    for (int x = 0; x < red.width; ++x) {
      if (red.at(x, y) == blue.at(x, y)) continue;
      ++differing;
      ASSERT_EQ(red.at(x, y), kRed) << "x " << x << ", y " << y;
      ASSERT_EQ(blue.at(x, y), kBlue) << "x " << x << ", y " << y;
    }
  }
  EXPECT_EQ(differing, countOf(red, kRed));
  // Four device pixels per picture pixel of the shell, give or take its jagged rim.
  const int singleShell = countOf(picture("pbkure"), kRed);
  EXPECT_NEAR(differing, 4 * singleShell, 4 * singleShell / 100);
  EXPECT_EQ(doubleSizeFile("pbkure"), doubleSizeFile("pbcerv"));
}

// Outlines twice as fine must still be closed: a gap would let the inside meet the navy.
TEST(DoubleSizeEgg, OutlineClosesTheEgg) {
  for (std::string_view name : {"cb3", "cb7", "cb10"}) {
    SCOPED_TRACE(std::string(name));
    const Image egg = doubleSizePicture(name);
    for (int y = 1; y + 1 < egg.height; ++y) {
      for (int x = 1; x + 1 < egg.width; ++x) {
        const Rgba c = egg.at(x, y);
        if (c == kNavy || c == kBlack) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          ASSERT_NE(egg.at(x + dx, y + dy), kNavy) << "x " << x << ", y " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace assets_test
