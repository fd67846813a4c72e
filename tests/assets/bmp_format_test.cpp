/*
 * Checks the byte layout of the committed BMP files against a table of dimensions and sizes. Each
 * table row becomes a test instance, and SetUp reads its file anew for each test; one test goes
 * through the headers, the other through the padding that ends the pixel rows. Both assert the
 * file size first, because the offsets they index depend on it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "image_files.h"
#include "test_names.h"

namespace assets_test {
namespace {

struct BmpCase {
  std::string_view file;
  std::uint32_t width;
  std::uint32_t height;
  std::size_t bytes;
};

void PrintTo(const BmpCase& c, std::ostream* out) {
  *out << c.file;
}

// The byte count is 54 of headers plus rows times padded row length: 54 + 182 × 436 = 79406 for
// pbkure.bmp.
const BmpCase kBmps[] = {
    {"pbkure.bmp", 145, 182, 79406}, {"pbcerv.bmp", 145, 182, 79406},
    {"pbmod.bmp", 145, 182, 79406},  {"cb3.bmp", 123, 157, 58458},
    {"cb7.bmp", 123, 157, 58458},    {"cb10.bmp", 123, 157, 58458},
    {"icon-16.bmp", 16, 16, 822},    {"icon-32.bmp", 32, 32, 3126},
};

class BmpFormat : public ::testing::TestWithParam<BmpCase> {
 protected:
  void SetUp() override { file_ = readFile(committedAsset(GetParam().file)); }
  // BMP rows are padded to a multiple of four bytes: width 145 needs 435 and takes 436, while
  // width 16 needs 48 and stays there.
  std::size_t rowBytes() const { return (GetParam().width * 3 + 3) / 4 * 4; }

  Bytes file_;
};

TEST_P(BmpFormat, HeadersDescribeAnUncompressed24BitBottomUpImage) {
  const BmpCase& c = GetParam();
  ASSERT_EQ(file_.size(), c.bytes);
  EXPECT_EQ(file_[0], 'B');
  EXPECT_EQ(file_[1], 'M');
  EXPECT_EQ(le32(file_, 2), c.bytes) << "file size field";
  EXPECT_EQ(le32(file_, 6), 0u) << "reserved";
  EXPECT_EQ(le32(file_, 10), 54u) << "pixel data offset";
  EXPECT_EQ(le32(file_, 14), 40u) << "info header size";
  EXPECT_EQ(le32(file_, 18), c.width);
  EXPECT_EQ(le32(file_, 22), c.height) << "positive height: rows bottom-up";
  EXPECT_EQ(le16(file_, 26), 1u) << "planes";
  EXPECT_EQ(le16(file_, 28), 24u) << "bits per pixel";
  EXPECT_EQ(le32(file_, 30), 0u) << "BI_RGB";
  EXPECT_EQ(le32(file_, 34), rowBytes() * c.height) << "image size";
  EXPECT_EQ(le32(file_, 38), 0u) << "horizontal pixels per metre";
  EXPECT_EQ(le32(file_, 42), 0u) << "vertical pixels per metre";
  EXPECT_EQ(le32(file_, 46), 0u) << "palette entries";
  EXPECT_EQ(le32(file_, 50), 0u) << "important colours";
}

TEST_P(BmpFormat, RowPaddingIsZero) {
  const BmpCase& c = GetParam();
  ASSERT_EQ(file_.size(), c.bytes);
  for (std::size_t row = 0; row < c.height; ++row) {
    // Width 123 has three padding bytes to check, width 32 none, so the loop body is then skipped.
    for (std::size_t pad = c.width * 3; pad < rowBytes(); ++pad) {
      ASSERT_EQ(file_[54 + row * rowBytes() + pad], 0) << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, BmpFormat, ::testing::ValuesIn(kBmps),
                         [](const auto& row) { return testName(row.param.file); });

}  // namespace
}  // namespace assets_test
