// A start asked for from outside the window: the duration and egg names as the command line
// gives them, and the presses they make on the headless form.

#include "core/start_request.h"

#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "form1_fixture.h"

namespace core_test {
namespace {

using core::BarValues;
using core::Egg;

// One text for readDuration with either the bar values it must give or the mistake it must name.
struct DurationCase {
  const char* text;
  BarValues bars;       // when read
  const char* mistake;  // empty when read
};

// A bare number counts seconds and may have any length: 5400 is 1:30:00, and 000090 is 90 s or
// 1:30. With colons, the last group is seconds and each has one or two digits, so 1:5:300 is
// malformed while 1:00:99 is well formed but out of range. The total is limited to exactly 24
// hours, which makes 24:00:01 too long. Only a leading minus counts as negative; 1:-5 is
// malformed.
constexpr DurationCase kDurations[] = {
    {"0", {0, 0, 0}, ""},
    {"7", {0, 0, 7}, ""},
    {"59", {0, 0, 59}, ""},
    {"60", {0, 1, 0}, ""},
    {"90", {0, 1, 30}, ""},
    {"5400", {1, 30, 0}, ""},
    {"86399", {23, 59, 59}, ""},
    {"86400", {24, 0, 0}, ""},
    {"000090", {0, 1, 30}, ""},
    {"4:30", {0, 4, 30}, ""},
    {"04:05", {0, 4, 5}, ""},
    {"0:0", {0, 0, 0}, ""},
    {"59:59", {0, 59, 59}, ""},
    {"1:30:00", {1, 30, 0}, ""},
    {"1:2:3", {1, 2, 3}, ""},
    {"23:59:59", {23, 59, 59}, ""},
    {"24:00:00", {24, 0, 0}, ""},
    {"0:00:00", {0, 0, 0}, ""},
    // More than the bars hold in all, or in one bar.
    {"86401", {}, "more than 24 hours"},
    {"99999999999999999999", {}, "more than 24 hours"},
    {"24:00:01", {}, "more than 24 hours"},
    {"24:59:59", {}, "more than 24 hours"},
    {"25:00:00", {}, "more than 24 hours"},
    {"60:00", {}, "minutes run from 0 to 59"},
    {"1:60:00", {}, "minutes run from 0 to 59"},
    {"0:60", {}, "seconds run from 0 to 59"},
    {"1:00:99", {}, "seconds run from 0 to 59"},
    // Negative, empty and malformed.
    {"-5", {}, "a duration cannot be negative"},
    {"-1:00", {}, "a duration cannot be negative"},
    {"", {}, "no duration given"},
    {"+5", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {" 5", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"5 ", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"1.5", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"5m", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"0x10", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {":30", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"30:", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"1::30", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"1:00:00:00", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"100:00", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"1:5:300", {}, "not [[H:]MM:]SS nor a number of seconds"},
    {"1:-5", {}, "not [[H:]MM:]SS nor a number of seconds"},
};

TEST(ReadDuration, ReadsWhatTheBarsHoldAndNamesTheMistakeOtherwise) {
  for (const DurationCase& row : kDurations) {
    SCOPED_TRACE(std::string("'") + row.text + "'");
    const core::DurationReading reading = core::readDuration(row.text);
    EXPECT_EQ(reading.mistake, row.mistake);
    if (*row.mistake == '\0') {
      // Stops the test on an empty reading, because the next lines dereference it.
      ASSERT_TRUE(reading.bars);
      EXPECT_EQ(*reading.bars, row.bars)
          << reading.bars->hours << ":" << reading.bars->minutes << ":" << reading.bars->seconds;
    } else {
      EXPECT_FALSE(reading.bars);
    }
  }
}

TEST(EggNamed, TakesTheAsciiNamesAndTheLabelsSpellings) {
  struct Case {
    const char* name;
    std::optional<Egg> egg;
  };
  // Case, accents and the space after "na" make no difference, but the whole name must match: one
  // letter less or more is refused. Button names and plain seconds are not egg names either.
  const Case cases[] = {
      {"namekko", Egg::Namekko},
      {"naměkko", Egg::Namekko},
      {"na měkko", Egg::Namekko},
      {"NAMEKKO", Egg::Namekko},
      {"nahnilicku", Egg::Nahnilicku},
      {"na hniličku", Egg::Nahnilicku},
      {"nahniličku", Egg::Nahnilicku},
      {"na hnilicku", Egg::Nahnilicku},
      {"Natvrdo", Egg::Natvrdo},
      {"na tvrdo", Egg::Natvrdo},
      {"", std::nullopt},
      {"tvrdo", std::nullopt},
      {"namekk", std::nullopt},
      {"natvrdoo", std::nullopt},
      {"cb3", std::nullopt},
      {"3", std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(core::eggNamed(row.name), row.egg);
    if (row.egg) {
      // The name written for an egg must read back as the same egg.
      EXPECT_EQ(core::eggNamed(core::eggName(*row.egg)), row.egg);
    }
  }
}

// The timer's form on the headless runtime, with the wall clock at 10:00:00.
class PressAsAsked : public testing::Test, public core_test::Form1Fixture {
 protected:
  void press(const core::StartRequest& request) { core::pressAsAsked(runtime.form(), request); }
  // Joins the three bar labels. A label whose bar never moved is empty, so an untouched form gives
  // "::" and not "0:0:0".
  std::string bars() { return caption("lbh") + ":" + caption("lbm") + ":" + caption("lbs"); }
};

TEST_F(PressAsAsked, BarsThenStartRunToTheFoodMessage) {
  press(BarValues{0, 1, 30});
  EXPECT_EQ(bars(), ":1:30") << "a bar left at 0 raises no Change";
  EXPECT_TRUE(running());
  EXPECT_EQ(countdown(), "") << "nothing until the first tick";
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:01:30");
  // Reaches +89,100, where 89 of the 90 s are gone; the next second passes the end at +90,000.
  runtime.wait(89'000);
  EXPECT_EQ(countdown(), "00:00:01");
  EXPECT_FALSE(done());
  runtime.wait(1'000);
  EXPECT_TRUE(done());
  EXPECT_EQ(caption("lbhotovo"), model::toUtf8(core::kFoodText));
  EXPECT_FALSE(box("pbkure").Visible);
}

// The same as a person's moves and click would give, step for step.
TEST_F(PressAsAsked, GivesWhatTheBarsAndStartGiveByHand) {
  // A second form with its own runtime, worked through its controls directly, serves as the
  // yardstick for the request.
  core_test::Form1Fixture byHand;
  byHand.bar("vsh").moveTo(2);
  byHand.bar("vsm").moveTo(5);
  byHand.bar("vss").moveTo(9);
  byHand.button("cbstart").activate();
  press(BarValues{2, 5, 9});
  // Each form has its own clock, so both must be moved by the same amount before they are
  // compared. After 3 s, 02:05:09 has become 02:05:06.
  for (int second = 0; second < 3; ++second) {
    runtime.wait(1000);
    byHand.runtime.wait(1000);
    EXPECT_EQ(countdown(), byHand.countdown());
  }
  EXPECT_EQ(countdown(), "02:05:06");
  for (const char* name : {"lbh", "lbm", "lbs", "lbhotovo"})
    EXPECT_EQ(caption(name), byHand.caption(name)) << name;
}

TEST_F(PressAsAsked, TwentyFourHoursCountTheLongestDuration) {
  press(BarValues{24, 0, 0});
  // Only the hours bar leaves 0, so only its label is filled.
  EXPECT_EQ(bars(), "24::");
  runtime.wait(100);
  // 24 hours are accepted as a request but count from 23:59:59.
  EXPECT_EQ(countdown(), "23:59:59");
}

TEST_F(PressAsAsked, NothingOnTheBarsEndsAtTheFirstTick) {
  // All bars at 0 is still a request to start, unlike the monostate request, which leaves the form
  // idle.
  press(BarValues{});
  EXPECT_EQ(bars(), "::") << "bars already at 0 raise no Change";
  EXPECT_TRUE(running());
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_TRUE(done());
  EXPECT_EQ(caption("lbhotovo"), model::toUtf8(core::kFoodText));
}

TEST_F(PressAsAsked, AnEggPressesItsButton) {
  struct Case {
    Egg egg;
    const char* seconds;
  };
  for (const Case& row :
       {Case{Egg::Namekko, "3"}, Case{Egg::Nahnilicku, "7"}, Case{Egg::Natvrdo, "10"}}) {
    SCOPED_TRACE(row.seconds);
    // A new window for each egg, so that no bar value or message carries over from the one before.
    core_test::Form1Fixture window;
    core::pressAsAsked(window.runtime.form(), row.egg);
    EXPECT_EQ(window.caption("lbs"), row.seconds);
    EXPECT_TRUE(window.running());
    window.runtime.wait(100);
    EXPECT_EQ(window.countdown(),
              std::string("00:00:") + (row.seconds[1] ? "" : "0") + row.seconds);
    // Brings each window to +10,100, past the longest preset of 10 s, so one wait serves all three
    // eggs.
    window.runtime.wait(10'000);
    EXPECT_TRUE(window.done());
    EXPECT_EQ(window.caption("lbhotovo"), model::toUtf8(core::kEggText));
    EXPECT_TRUE(window.box("pbkure").Visible);
  }
}

TEST_F(PressAsAsked, NoRequestPressesNothing) {
  press(std::monostate{});
  EXPECT_FALSE(running());
  EXPECT_EQ(bars(), "::");
}

}  // namespace
}  // namespace core_test
