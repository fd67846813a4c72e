// The arithmetic behind the taskbar's progress: durations from the bars, the countdown
// label read back, and the fraction gone.

#include "desktop/taskbar/countdown_progress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

TEST(CountdownProgress, DurationFromTheBars) {
  EXPECT_EQ(desktop::countdownSeconds(0, 0, 0), 0);
  EXPECT_EQ(desktop::countdownSeconds(1, 2, 3), 3723);
  EXPECT_EQ(desktop::countdownSeconds(23, 59, 59), 86399);
  // The bar's 24 runs as the longest duration, whatever minutes and seconds say.
  EXPECT_EQ(desktop::countdownSeconds(24, 0, 0), 86399);
  EXPECT_EQ(desktop::countdownSeconds(24, 30, 5), 86399);
}

TEST(CountdownProgress, CaptionReadBack) {
  struct Case {
    std::u16string_view caption;
    std::optional<int> seconds;
  };
  const Case cases[] = {
      {u"00:00:00", 0},
      {u"00:00:05", 5},
      {u"01:02:03", 3723},
      {u"23:59:59", 86399},
      {u"", std::nullopt},
      {u"0:00:05", std::nullopt},
      {u"00:60:00", std::nullopt},
      {u"00:00:5x", std::nullopt},
      {u"00-00-05", std::nullopt},
      {u" 00:00:05", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
    EXPECT_EQ(desktop::captionSeconds(c.caption), c.seconds);
  }
}

TEST(CountdownProgress, FractionGone) {
  struct Case {
    int duration;
    int shown;
    double gone;
  };
  const Case cases[] = {
      {5, 5, 0.0},
      {5, 4, 0.2},
      {5, 0, 1.0},
      {86399, 86399, 0.0},
      {86399, 0, 1.0},
      {0, 0, 1.0},  // nothing set: done at the first tick
      {5, 9, 0.0},  // shown above the duration: nothing counts as gone
      // A day or more left reads modulo 24 hours: 25 h of 26 h left shows 01:00:00.
      {26 * 3600, 3600, 1.0 / 26},
      {26 * 3600, 2 * 3600, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s, " << c.shown << " s shown");
    EXPECT_DOUBLE_EQ(desktop::fractionGone(c.duration, c.shown), c.gone);
  }
}

}  // namespace
