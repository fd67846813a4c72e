// The taskbar's progress from the countdown: the fraction of its length gone.

#include "desktop/taskbar/countdown_progress.h"

#include <gtest/gtest.h>

namespace desktop_test {
namespace {

TEST(CountdownProgress, FractionGone) {
  struct Case {
    std::int64_t length;
    std::int64_t left;
    double gone;
  };
  const Case cases[] = {
      {5, 5, 0.0}, {5, 4, 0.2}, {5, 0, 1.0}, {86399, 86399, 0.0}, {86399, 1, 86398.0 / 86399},
      {0, 0, 1.0},  // nothing set: done at the first tick
      {5, 9, 0.0},  // more left than the length: nothing counts as gone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " s of " << c.length << " s left");
    EXPECT_DOUBLE_EQ(desktop::fractionGone({.lengthSeconds = c.length, .secondsLeft = c.left}),
                     c.gone);
  }
}

}  // namespace
}  // namespace desktop_test
