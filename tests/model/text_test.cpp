/*
 * Checks conversion between UTF-8 and UTF-16 both ways, including input that is valid in neither.
 */
#include <gtest/gtest.h>

#include "model/text.h"

namespace model_test {
namespace {

using model::fromUtf8;
using model::toUtf8;

TEST(TextTest, CzechAndAstralTextsSurviveTheRoundTrip) {
  for (const char* utf8 : {"", "Vajíčka jsou hotová!", "Jídlo máme hotové!", "\xF0\x9F\x90\xA3"}) {
    SCOPED_TRACE(utf8);
    EXPECT_EQ(toUtf8(fromUtf8(utf8)), utf8);
  }
  EXPECT_EQ(fromUtf8("č"), u"č");
  // A character beyond U+FFFF takes a surrogate pair, hence two units.
  EXPECT_EQ(fromUtf8("\xF0\x9F\x90\xA3").size(), 2u);
}

TEST(TextTest, MalformedBytesBecomeReplacementCharacters) {
  // The literal is split because "\xFFb" would be read as one longer hex escape.
  EXPECT_EQ(fromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(fromUtf8("\xC3"), u"\uFFFD");                           // truncated sequence
  EXPECT_EQ(fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");                 // overlong
  EXPECT_EQ(toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

}  // namespace
}  // namespace model_test
