/*
 * Holds the embedded asset table against the asset directory from both sides: the bytes under each
 * embedded name equal the file on disk, and the two name lists agree, so neither side can have a
 * picture the other lacks. Lookup is then shown to be by exact name, with an empty result for a
 * near miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "image_files.h"

namespace assets_test {
namespace {

TEST(Embedded, BytesEqualTheCommittedFiles) {
  for (std::string_view name : assets::names()) {
    SCOPED_TRACE(std::string(name));
    const auto embedded = assets::file(name);
    const Bytes committed = readFile(committedAsset(name));
    // readFile gives no bytes for a file it cannot open, so without this a missing file would
    // equal an empty entry.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), committed.begin(), committed.end()));
  }
}

TEST(Embedded, NamesEveryCommittedPictureAndIcon) {
  std::vector<std::string> committed;
  for (const auto& entry : std::filesystem::directory_iterator(committedAsset(""))) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".bmp" || extension == ".png") {
      committed.push_back(entry.path().filename().string());
    }
  }
  std::vector<std::string> embedded;
  for (std::string_view name : assets::names()) embedded.emplace_back(name);
  // Directory iteration has no specified order, so both lists are sorted first.
  std::sort(committed.begin(), committed.end());
  std::sort(embedded.begin(), embedded.end());
  EXPECT_EQ(embedded, committed);
}

TEST(Embedded, NameMustMatchExactly) {
  ASSERT_FALSE(assets::file("pbkure.bmp").empty());
  for (std::string_view name : {"", "pbkure", "PBKURE.BMP", "assets/pbkure.bmp", "pbkure.bmp "}) {
    EXPECT_TRUE(assets::file(name).empty()) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace assets_test
