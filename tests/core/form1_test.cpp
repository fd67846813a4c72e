/*
 * Plays the timer window through its life on simulated time: idle, counting, done with a blinking
 * signal, and stopped. A test sets the bars or presses a button, lets the runtime wait to an exact
 * millisecond, and compares captions and visibility just before and just after a tick. Tests that
 * need another starting time, or a new form for each case, build their own Form1Fixture beside the
 * inherited one. Sleep and changes of the wall clock are simulated too, because a countdown has to
 * end on time in spite of them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/texts.h"
#include "form1_fixture.h"

namespace core_test {
namespace {

using core::clockText;
using core::Date;
using core::fromSeconds;
using core::kEggText;
using core::kFoodText;
using core::kGreen;
using core::kRed;

const std::string kEgg = model::toUtf8(kEggText);
const std::string kFood = model::toUtf8(kFoodText);

class Form1Test : public ::testing::Test, public Form1Fixture {
 protected:
  // Both bases are built before this body runs, so the form is already loaded when the locale is
  // set. That is early enough, as the clock label stays empty until the first tick.
  Form1Test() { std::setlocale(LC_TIME, "C"); }

  // The countdown texts seen at each whole second of the next `seconds`, sampled just
  // after the tick that falls on it.
  std::vector<std::string> countdownEverySecond(int seconds) {
    std::vector<std::string> texts;
    for (int i = 0; i < seconds; ++i) {
      // Samples lie 1000 ms apart from wherever the test stands: called at +100, they fall at
      // +1100, +2100 and so on.
      runtime.wait(1000);
      texts.push_back(countdown());
    }
    return texts;
  }
};

TEST_F(Form1Test, StartsIdleWithDesignTimeStateAndEmptyLabels) {
  EXPECT_TRUE(button("cbstart").Visible);
  EXPECT_FALSE(button("cbstop").Visible);
  EXPECT_FALSE(label("lbhotovo").Visible);
  EXPECT_FALSE(box("pbkure").Visible);
  EXPECT_FALSE(timer("Timer2").Enabled);
  EXPECT_FALSE(timer("Timer3").Enabled);
  for (const char* name : {"lbcas", "lbminut", "lbh", "lbm", "lbs"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(caption(name), "") << "the bars start at 0, so Load raises no Change";
  }
  runtime.wait(99);
  EXPECT_EQ(caption("lbcas"), "");
  // Timer1 has an interval of 100 ms, so its first tick comes at exactly +100 and not during the
  // 99 ms before.
  runtime.wait(1);
  EXPECT_EQ(caption("lbcas"), "10:00:00");
}

TEST_F(Form1Test, StopResetsEverythingButTheArmedMessageAndTheDuration) {
  runtime.scroll("vsh", 1);
  runtime.scroll("vsm", 5);
  runtime.scroll("vss", 30);
  runtime.click("cbstart");
  runtime.wait(2000);
  const Date duration = form1.tdoba;
  // 01:05:30 less the 2 s that have passed.
  ASSERT_EQ(countdown(), "01:05:28");

  runtime.click("cbstop");
  EXPECT_FALSE(timer("Timer2").Enabled);
  EXPECT_TRUE(button("cbstart").Visible);
  EXPECT_FALSE(button("cbstop").Visible);
  EXPECT_EQ(countdown(), "");
  for (const char* bar : {"vsh", "vsm", "vss"}) EXPECT_EQ(this->bar(bar).Value.get(), 0);
  // The labels show "0" here but are empty after loading: STOP moves bars that stood at 1, 5 and
  // 30, so their Change handlers run, while a bar already at 0 raises none.
  for (const char* name : {"lbh", "lbm", "lbs"}) EXPECT_EQ(caption(name), "0");
  EXPECT_EQ(form1.tstart, 0.0);
  // The duration survives even though the bars it was set from are back at 0.
  EXPECT_EQ(form1.tdoba, duration);
  EXPECT_EQ(caption("lbhotovo"), kFood);
  runtime.wait(1000);
  EXPECT_EQ(countdown(), "") << "no tick after STOP";
}

struct EggCase {
  const char* button;
  std::int16_t seconds;
};

class EggButtonTest : public Form1Test, public ::testing::WithParamInterface<EggCase> {};

// The preset replaces the 45 on the seconds bar but leaves the 2 minutes alone, so cb3 counts
// 2:03, not 0:03.
TEST_P(EggButtonTest, PutsItsSecondsBesideTheMinutesAndRingsWithTheChick) {
  const auto [name, seconds] = GetParam();
  runtime.scroll("vsm", 2);
  runtime.scroll("vss", 45);
  runtime.click(name);
  EXPECT_EQ(bar("vss").Value.get(), seconds);
  EXPECT_EQ(caption("lbs"), std::to_string(seconds));
  EXPECT_EQ(bar("vsm").Value.get(), 2);
  EXPECT_TRUE(running());
  EXPECT_EQ(caption("lbhotovo"), kEgg);

  // For cb3 this is (120 + 3) * 1000 = 123,000 ms.
  const std::int64_t total = (120 + seconds) * 1000;
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:02:" + std::string(seconds < 10 ? "0" : "") + std::to_string(seconds));
  // Takes off the 100 ms already waited and stops 1 ms short of the end: for cb3 at +122,999,
  // where the last second still shows.
  runtime.wait(total - 100 - 1);
  EXPECT_TRUE(running());
  EXPECT_EQ(countdown(), "00:00:01");
  runtime.wait(1);
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_TRUE(done());
  EXPECT_TRUE(box("pbkure").Visible);
}

INSTANTIATE_TEST_SUITE_P(Presets, EggButtonTest,
                         ::testing::Values(EggCase{"cb3", 3}, EggCase{"cb7", 7},
                                           EggCase{"cb10", 10}),
                         [](const auto& row) { return std::string(row.param.button); });

TEST_F(Form1Test, ValueIsShownBeforeTheEggHandlerGoesOn) {
  std::vector<std::string> order;
  // An observer sees the set of vss.Value, the nested caption, then the rest of the handler.
  struct Order final : model::FormObserver {
    std::vector<std::string>& log;
    explicit Order(std::vector<std::string>& l) : log(l) {}
    void propertyChanged(model::Control& c, model::PropertyId id) override {
      log.push_back(std::string(c.name()) + "." + model::propertyName(id));
    }
  } observer(order);
  // The observer is a local object while the form lives on in the fixture, so it has to be removed
  // again before this test returns.
  runtime.form().addObserver(observer);
  runtime.click("cb7");
  runtime.form().removeObserver(observer);
  // The label changes sit between vss.Value and Timer2.Enabled because Change runs inside the
  // assignment, before the click handler continues. lbhotovo.Caption is absent, as the design-time
  // caption already is the egg text.
  EXPECT_EQ(order,
            (std::vector<std::string>{"vss.Value", "lbs.Caption", "lbs.Geometry", "Timer2.Enabled",
                                      "cbstart.Visible", "cbstop.Visible"}));
}

TEST_F(Form1Test, PressingAnEggAgainRestartsFromItsOwnTime) {
  runtime.click("cb3");
  runtime.wait(2000);
  ASSERT_EQ(countdown(), "00:00:01");
  int changes = 0;
  // Counts only changes from here on. The second press leaves the bar at 3, so the restart cannot
  // depend on a Change event.
  bar("vss").on(model::Event::Change, [&] { ++changes; });
  runtime.click("cb3");
  EXPECT_EQ(changes, 0) << "the seconds already are 3";
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:00:03");
  // 100 + 2900 ms is the full 3 s from the second press; the 2 s of the first countdown do not
  // count.
  runtime.wait(2900);
  EXPECT_TRUE(done());
}

TEST_F(Form1Test, StartWithNothingSetRingsOnTheFirstTickWithFoodTextAndNoChick) {
  runtime.click("cbstart");
  EXPECT_EQ(caption("lbhotovo"), kFood);
  // Even a zero duration waits for Timer2, whose interval is 100 ms: at +99 the form still counts,
  // at +100 it rings.
  runtime.wait(99);
  EXPECT_TRUE(running());
  runtime.wait(1);
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_TRUE(done());
  EXPECT_FALSE(box("pbkure").Visible);
  EXPECT_TRUE(timer("Timer3").Enabled);
}

TEST_F(Form1Test, FiveSecondsCountDownAndRingOnTheTickThatShowsZero) {
  runtime.scroll("vss", 5);
  runtime.click("cbstart");
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:00:05");
  EXPECT_EQ(countdownEverySecond(4),
            (std::vector<std::string>{"00:00:04", "00:00:03", "00:00:02", "00:00:01"}));
  // The samples end at +4100, so this reaches +4999, the last millisecond before the fifth second
  // is full.
  runtime.wait(899);
  EXPECT_EQ(countdown(), "00:00:01");
  EXPECT_TRUE(running());
  runtime.wait(1);  // 10:00:05.000
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_TRUE(done());
}

TEST_F(Form1Test, StartLateInASecondShowsOneSecondLessFirst) {
  // Elapsed time goes by whole clock seconds. The start lies in 10:00:00 and the first tick at
  // 10:00:01.050, so one second counts as gone after only 100 ms and 5 shows as 4.
  Form1Fixture late(hms(10, 0, 0, 950));
  late.runtime.scroll("vss", 5);
  late.runtime.click("cbstart");
  late.runtime.wait(100);  // the first tick falls into 10:00:01
  EXPECT_EQ(late.countdown(), "00:00:04");
}

TEST_F(Form1Test, CountdownAcrossMidnightRunsOnAndEndsOnTime) {
  // The end lies on the next day: 23:59:50 + 20 s is 00:00:10. At midnight 10 s are gone and 10
  // are left.
  Form1Fixture night(hms(23, 59, 50));
  night.runtime.scroll("vss", 20);
  night.runtime.click("cbstart");
  night.runtime.wait(100);
  EXPECT_EQ(night.countdown(), "00:00:20");
  night.runtime.wait(9900);  // 00:00:00
  EXPECT_EQ(night.countdown(), "00:00:10");
  EXPECT_EQ(night.caption("lbcas"), "00:00:00");
  night.runtime.wait(9999);
  EXPECT_EQ(night.countdown(), "00:00:01");
  night.runtime.wait(1);
  EXPECT_TRUE(night.done());
}

TEST_F(Form1Test, MissedEndStillRings) {
  struct Case {
    const char* what;
    std::int64_t startWall;
    std::int64_t awakeBefore;  // ms of normal running before the sleep
    std::int64_t sleep;
  } cases[] = {
      {"sleep past the end", hms(10, 0, 0), 2000, 30'000},
      {"sleep across midnight past the end", hms(23, 59, 50), 5000, 20'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form1Fixture f(c.startWall);
    f.runtime.scroll("vss", 20);
    f.runtime.click("cbstart");
    f.runtime.wait(c.awakeBefore);
    ASSERT_TRUE(f.running());
    // The end passes during the sleep: in the first case the form wakes at +32 s for a 20 s
    // countdown, in the second at 00:00:15 for an end at 00:00:10. The checks follow without
    // another wait, so the overdue tick must have run by the time suspend() returns.
    f.runtime.suspend(c.sleep);
    EXPECT_EQ(f.countdown(), "00:00:00");
    EXPECT_TRUE(f.done());
  }
}

TEST_F(Form1Test, WallClockStepsNeitherLengthenNorShortenACountdown) {
  // Each case sets the clock after 60 s of a 5-minute countdown. The last one puts it 100 ms
  // before 10:05:00, the wall time at which the countdown would have ended, although 4 minutes are
  // still to go.
  const struct {
    const char* what;
    std::int64_t setTo;
  } cases[] = {
      {"an hour ahead", hms(11, 1, 0)},
      {"an hour back", hms(9, 1, 0)},
      {"back across midnight", hms(23, 59, 58)},
      {"to just before the end", hms(10, 4, 59, 900)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form1Fixture f;
    f.runtime.scroll("vsm", 5);
    f.runtime.click("cbstart");
    f.runtime.wait(60'000);
    f.runtime.setWallClock(c.setTo);
    f.runtime.wait(100);
    EXPECT_EQ(f.countdown(), "00:04:00");
    // The clock label must follow the new time while the countdown ignores it. With 10:04:59.900,
    // the extra 100 ms carry the label to 10:05:00.
    EXPECT_EQ(f.caption("lbcas"), model::toUtf8(clockText(fromSeconds((c.setTo + 100) / 1000))))
        << "the clock shows the wall clock";
    // 60,100 + 239,899 = 299,999 ms, one short of the 5 minutes.
    f.runtime.wait(240'000 - 101);
    EXPECT_TRUE(f.running());
    f.runtime.wait(1);
    EXPECT_TRUE(f.done());
  }
}

TEST_F(Form1Test, SleepLongerThanADayStillRings) {
  runtime.scroll("vsm", 5);
  runtime.click("cbstart");
  runtime.wait(1000);
  // By time of day alone only about 2 s of the 300 would seem to have passed, so ringing here
  // requires whole days to be counted.
  runtime.suspend(24LL * 3'600'000 + 1000);  // wakes at the same time of day
  EXPECT_TRUE(done());
}

TEST_F(Form1Test, LoweringTheDurationBelowTheTimeGoneRingsAtOnce) {
  runtime.scroll("vsm", 1);
  runtime.click("cbstart");
  runtime.wait(20'000);
  ASSERT_EQ(countdown(), "00:00:40");
  runtime.scroll("vsm", 0);
  EXPECT_TRUE(running()) << "the duration is read by the next tick";
  // With the duration at 0 and 20 s gone, the remainder would be negative; the label shows zero
  // and the form rings.
  runtime.wait(100);
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_TRUE(done());
}

TEST_F(Form1Test, MovingABarDuringACountdownChangesTheNextTick) {
  runtime.scroll("vsm", 1);
  runtime.click("cbstart");
  runtime.wait(5000);
  ASSERT_EQ(countdown(), "00:00:55");
  runtime.scroll("vsm", 2);
  runtime.wait(100);
  // The start stays where it was: 120 s less the 5 already gone is 1:55.
  EXPECT_EQ(countdown(), "00:01:55");
}

// With the hours bar at 24 the minutes and seconds no longer matter: 24:00:59, 24:30:59 and
// 24:59:59 all begin at 23:59:59 and lose one hour per hour.
TEST_F(Form1Test, TwentyFourHoursCountDownFromTheLongestDuration) {
  for (std::int16_t minutes : {std::int16_t{0}, std::int16_t{30}, std::int16_t{59}}) {
    SCOPED_TRACE(minutes);
    Form1Fixture f;
    f.runtime.scroll("vsh", 24);
    f.runtime.scroll("vsm", minutes);
    f.runtime.scroll("vss", 59);
    f.runtime.click("cbstart");
    f.runtime.wait(100);
    EXPECT_EQ(f.countdown(), "23:59:59");
    EXPECT_TRUE(f.running());
    f.runtime.wait(3600 * 1000);
    EXPECT_EQ(f.countdown(), "22:59:59");
  }
}

TEST_F(Form1Test, BlinkAlternatesTextColourAndShellTogetherFromTheFirstCompletion) {
  const auto& lbhotovo = label("lbhotovo");
  const auto& pbkure = box("pbkure");
  runtime.click("cb3");
  runtime.wait(3000);
  ASSERT_TRUE(done());
  EXPECT_EQ(lbhotovo.ForeColor.get(), kGreen);
  const model::PictureRef designPicture = pbkure.Picture;

  // The two shells come from the hidden boxes pbmod and pbcerv; odd beats show the first with red
  // text, even beats the second with green.
  const model::PictureRef blue = box("pbmod").Picture;
  const model::PictureRef red = box("pbcerv").Picture;
  for (int tick = 1; tick <= 4; ++tick) {
    SCOPED_TRACE(tick);
    // Stops 1 ms before the beat, where the colour of the previous one must still stand: green
    // before beat 1, red before beat 2.
    runtime.wait(999);
    EXPECT_EQ(lbhotovo.ForeColor.get(), tick % 2 ? kGreen : kRed) << "not before the second";
    runtime.wait(1);
    EXPECT_EQ(lbhotovo.ForeColor.get(), tick % 2 ? kRed : kGreen);
    EXPECT_EQ(pbkure.Picture.get(), tick % 2 ? blue : red);
  }
  EXPECT_NE(pbkure.Picture.get(), designPicture) << "never returns to its own picture";
}

TEST_F(Form1Test, ASecondCompletionKeepsTheBlinkPhaseAndStopDoesNotHaltIt) {
  runtime.click("cbstart");
  runtime.wait(100);  // first completion at +100; blink ticks at 1100, 2100, ...
  ASSERT_TRUE(done());
  runtime.wait(1500);  // 1600: one blink so far, text red
  runtime.click("cbstart");
  runtime.wait(100);  // second completion at 1700
  ASSERT_TRUE(done());
  EXPECT_EQ(label("lbhotovo").ForeColor.get(), kRed);
  // Had the second completion restarted the blink, its next beat would fall at 2700 and the text
  // would still be red here.
  runtime.wait(400);  // 2100: the old phase goes on
  EXPECT_EQ(label("lbhotovo").ForeColor.get(), kGreen);

  runtime.click("cb10");
  runtime.click("cbstop");
  EXPECT_FALSE(label("lbhotovo").Visible);
  // Reaches 3100, the third beat of the phase that began with the first completion.
  runtime.wait(1000);
  EXPECT_EQ(label("lbhotovo").ForeColor.get(), kRed) << "blinks on unseen after STOP";
  EXPECT_EQ(caption("lbhotovo"), kEgg) << "STOP keeps the armed message";
}

TEST_F(Form1Test, EggButtonInDoneHidesTheSignalAndOffersStop) {
  runtime.click("cb3");
  runtime.wait(3000);
  ASSERT_TRUE(done());
  ASSERT_TRUE(box("pbkure").Visible);
  // A press in the done state needs no STOP first: the handler itself clears the old signal and
  // starts the new countdown.
  runtime.click("cb7");
  EXPECT_FALSE(label("lbhotovo").Visible);
  EXPECT_FALSE(box("pbkure").Visible);
  EXPECT_TRUE(running());
  EXPECT_FALSE(button("cbstart").Visible);
}

TEST_F(Form1Test, HiddenStopAndStartIgnoreClicks) {
  runtime.click("cbstop");  // hidden in Idle
  runtime.scroll("vss", 5);
  runtime.click("cbstart");
  runtime.click("cbstart");  // hidden while running: no restart
  runtime.wait(2000);
  EXPECT_EQ(countdown(), "00:00:03");
}

}  // namespace
}  // namespace core_test
