/*
 * Checks how times of day, held as fractions of a day in a double, turn into text, are parsed back
 * and are added or subtracted. Most expectations are whole seconds or UTF-8 text, which keeps the
 * tables readable. The current time comes from a clock passed in, so a fixed one makes those
 * results repeatable.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "core/date.h"
#include "model/runtime_error.h"
#include "model/text.h"

namespace core_test {
namespace {

using core::addDates;
using core::clockText;
using core::currentTimeOfDay;
using core::durationNumberText;
using core::durationText;
using core::formatHhMmSs;
using core::fromSeconds;
using core::numberText;
using core::parseTimeOfDay;
using core::subtractDates;
using core::timeValue;
using core::toSeconds;

std::string utf8(const std::u16string& text) {
  return model::toUtf8(text);
}

struct FormatCase {
  double seconds;
  const char* text;
};

TEST(FormatHhMmSsTest, RoundsToTheSecondDropsWholeDaysAndUsesTheMagnitude) {
  constexpr double kDay = 86400;
  // The sign goes before whole days do: -kDay - 2 has the magnitude 86402 s, and dropping 86400
  // leaves 2.
  const FormatCase cases[] = {
      {0, "00:00:00"},
      {90, "00:01:30"},
      {3599, "00:59:59"},
      {86399, "23:59:59"},
      {kDay + 5, "00:00:05"},
      {kDay, "00:00:00"},
      {3 * kDay + 61, "00:01:01"},
      {-1, "00:00:01"},
      {-3600, "01:00:00"},
      {-kDay - 2, "00:00:02"},
      {0.4, "00:00:00"},
      {0.6, "00:00:01"},
      {kDay - 0.4, "00:00:00"},  // rounds up to 24:00:00, which reads as midnight
      {kDay - 0.6, "23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(utf8(formatHhMmSs(c.seconds / kDay)), c.text);
  }
  // The largest double below one day is far less than half a second short of midnight, so it
  // rounds up to 86400 s and wraps to zero.
  EXPECT_EQ(utf8(formatHhMmSs(std::nextafter(1.0, 0.0))), "00:00:00");
}

TEST(NumberTextTest, DisplayHasNoLeadingBlankDurationHasOneForNonNegatives) {
  const struct {
    std::int16_t number;
    const char* display;
    const char* duration;
  } cases[] = {{0, "0", " 0"},
               {7, "7", " 7"},
               {59, "59", " 59"},
               {-3, "-3", "-3"},
               {32767, "32767", " 32767"},
               {-32768, "-32768", "-32768"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(utf8(numberText(c.number)), c.display);
    EXPECT_EQ(utf8(durationNumberText(c.number)), c.duration);
  }
}

TEST(DurationTextTest, JoinsTheThreeNumbersWithSpacedColonsAndParsesBack) {
  EXPECT_EQ(utf8(durationText(1, 30, 0)), " 1 :  30 :  0");
  EXPECT_EQ(utf8(durationText(0, 0, 0)), " 0 :  0 :  0");
  EXPECT_EQ(timeValue(durationText(0, 0, 0)), 0.0);
  // The comparison is exact, so the parsed value must be the very double this single division
  // gives; adding separate hour, minute and second fractions could differ in the last bit.
  EXPECT_EQ(timeValue(durationText(23, 59, 59)), 86399.0 / 86400.0);
  EXPECT_EQ(toSeconds(timeValue(durationText(2, 5, 30))), 2 * 3600 + 5 * 60 + 30);
}

TEST(ParseTimeOfDayTest, AcceptsOnlyValidTimesOfDay) {
  // Blanks may surround a number but not split it, and 00012 fails although its value, 12, is a
  // valid hour.
  const struct {
    const char16_t* text;
    std::int64_t seconds;  // -1: not a time of day
  } cases[] = {
      {u"0:0:0", 0},        {u"  7 :  08 : 09 ", 7 * 3600 + 8 * 60 + 9},
      {u"23:59:59", 86399}, {u" 24 :  0 :  0", -1},  // the hours bar's top is no time of day
      {u"0:60:0", -1},      {u"0:0:60", -1},
      {u"-1:0:0", -1},      {u"1:2", -1},
      {u"1:2:3:4", -1},     {u"", -1},
      {u"a:b:c", -1},       {u"1 2:0:0", -1},
      {u": :", -1},         {u"00012:0:0", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(model::toUtf8(c.text));
    const auto parsed = parseTimeOfDay(c.text);
    // The same bad text is reported in two ways: an empty optional from the parser, a RuntimeError
    // from timeValue.
    if (c.seconds < 0) {
      EXPECT_FALSE(parsed.has_value());
      EXPECT_THROW(timeValue(c.text), model::RuntimeError);
    } else {
      ASSERT_TRUE(parsed.has_value());
      EXPECT_EQ(toSeconds(*parsed), c.seconds);
    }
  }
}

TEST(DateArithmeticTest, NonFiniteResultsAreOverflowErrors) {
  EXPECT_EQ(addDates(0.25, 0.5), 0.75);
  EXPECT_EQ(subtractDates(0.25, 0.5), -0.25);
  // 2e308 lies beyond the largest double, about 1.8e308, so the sum becomes infinite.
  EXPECT_THROW(addDates(1e308, 1e308), model::RuntimeError);
  EXPECT_THROW(subtractDates(-1e308, 1e308), model::RuntimeError);
}

TEST(ClockTextTest, WritesTheTimeOfDayInTheLocalesFormat) {
  // The locale is process-wide and stays set after this test; the expected texts hold for "C".
  std::setlocale(LC_TIME, "C");
  EXPECT_EQ(utf8(clockText(0)), "00:00:00");
  EXPECT_EQ(utf8(clockText(fromSeconds(9 * 3600 + 5 * 60 + 3))), "09:05:03");
  EXPECT_EQ(utf8(clockText(fromSeconds(86399))), "23:59:59");
}

class FixedClock final : public model::Clock {
 public:
  explicit FixedClock(std::int64_t ms) : ms_(ms) {}
  std::int64_t wallMsOfDay() const override { return ms_; }
  std::int64_t steadyMs() const override { return 0; }

 private:
  std::int64_t ms_;
};

TEST(CurrentTimeOfDayTest, DropsTheMilliseconds) {
  EXPECT_EQ(currentTimeOfDay(FixedClock(0)), 0.0);
  // 36,000,999 ms must give 36000 s; rounding to nearest would give 36001, and the next case would
  // reach 86400, past the day's last second.
  EXPECT_EQ(toSeconds(currentTimeOfDay(FixedClock(10 * 3'600'000 + 999))), 36000);
  EXPECT_EQ(toSeconds(currentTimeOfDay(FixedClock(86'399'999))), 86399);
}

}  // namespace
}  // namespace core_test
