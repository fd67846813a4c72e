/*
 * Checks the egg pictures by their decoded pixels: palette, boxes, a closed outline and the chick
 * that only one yolk holds. SetUp loads the image and requires 123 by 157 pixels before a test
 * body runs. The outline and chick tests ask which colours lie beside a pixel, so they judge
 * contact between colours and know nothing of shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "colours.h"
#include "image_files.h"
#include "image_queries.h"
#include "test_names.h"

namespace assets_test {
namespace {

constexpr Box kEgg{30, 36, 102, 143};
constexpr Box kYolk{53, 92, 87, 138};

struct EggCase {
  std::string_view file;
  Rgba yolk;
  bool chickInYolk;
};

void PrintTo(const EggCase& c, std::ostream* out) {
  *out << c.file;
}

const EggCase kEggs[] = {
    {"cb3.bmp", kYolkGolden, true},
    {"cb7.bmp", kYolkOrange, false},
    {"cb10.bmp", kYellow, false},
};

class EggPicture : public ::testing::TestWithParam<EggCase> {
 protected:
  void SetUp() override {
    image_ = decodeBmp(readFile(committedAsset(GetParam().file)));
    ASSERT_EQ(image_.error, "");
    ASSERT_EQ(image_.width, 123);
    ASSERT_EQ(image_.height, 157);
  }

  // Colours of the up to four pixels that share an edge with (x, y).
  std::vector<Rgba> neighbours(int x, int y) const {
    std::vector<Rgba> result;
    constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (auto [dx, dy] : kSteps) {
      const int nx = x + dx, ny = y + dy;
      // Positions outside the image are dropped, so a corner pixel has two neighbours and any
      // other border pixel three.
      if (nx >= 0 && ny >= 0 && nx < image_.width && ny < image_.height) {
        result.push_back(image_.at(nx, ny));
      }
    }
    return result;
  }

  bool touches(int x, int y, Rgba colour) const {
    const std::vector<Rgba> around = neighbours(x, y);
    return std::find(around.begin(), around.end(), colour) != around.end();
  }

  Image image_;
};

TEST_P(EggPicture, UsesOnlyItsFourFlatColours) {
  std::vector<Rgba> expected{kNavy, kWhite, kBlack, GetParam().yolk};
  for (Rgba c : coloursOf(image_)) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), c), expected.end()) << c;
  }
  for (Rgba c : expected) EXPECT_GT(countOf(image_, c), 0) << c;
}

TEST_P(EggPicture, EggAndYolkFillTheirBoxes) {
  EXPECT_EQ(boundsOf(image_, [](Rgba c, int, int) { return c != kNavy; }), kEgg);
  // The same box as for all that is not navy, so black reaches the egg's extreme on each of the
  // four sides.
  EXPECT_EQ(boundsOf(image_, kBlack), kEgg) << "the outline is the egg's edge";
  EXPECT_EQ(boundsOf(image_, GetParam().yolk), kYolk);
}

// A gap in the outline would let the white or the yolk meet the navy.
TEST_P(EggPicture, OutlineClosesTheEgg) {
  for (int y = 0; y < image_.height; ++y) {
    for (int x = 0; x < image_.width; ++x) {
      const Rgba c = image_.at(x, y);
      // What remains is white or yolk. Only shared edges count as contact; a diagonal meeting with
      // navy passes.
      if (c == kNavy || c == kBlack) continue;
      ASSERT_FALSE(touches(x, y, kNavy)) << "x " << x << ", y " << y;
    }
  }
}

TEST_P(EggPicture, OnlyTheGoldenYolkHoldsAChickDrawnInsideIt) {
  const Rgba yolk = GetParam().yolk;
  int chickLines = 0;
  for (int y = 0; y < image_.height; ++y) {
    for (int x = 0; x < image_.width; ++x) {
      // Black beside yolk counts as a chick line. The egg's outline stays out of the count as long
      // as white separates it from the yolk.
      if (image_.at(x, y) != kBlack || !touches(x, y, yolk)) continue;
      ++chickLines;
      EXPECT_FALSE(touches(x, y, kWhite)) << "chick line leaves the yolk at x " << x << ", y " << y;
    }
  }
  if (GetParam().chickInYolk) {
    EXPECT_GE(chickLines, 50);
  } else {
    // Zero also means that a plain yolk has no black rim of its own: it must border on white
    // directly.
    EXPECT_EQ(chickLines, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, EggPicture, ::testing::ValuesIn(kEggs),
                         [](const auto& row) { return testName(row.param.file); });

}  // namespace
}  // namespace assets_test
