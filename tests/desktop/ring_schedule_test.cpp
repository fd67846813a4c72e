/*
 * Drives a ring schedule by hand on a made-up clock and checks the strokes it asks of a bell, each
 * logged with its moment. The fixture asks the schedule for its next change, moves the bell's
 * clock there and advances the schedule, until nothing more is due or the limit is reached. Bell
 * and schedule agree on the time only because the same clock value is set on the one and passed to
 * the other.
 */
#include "desktop/sound/ring_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace desktop_test {
namespace {

using std::chrono::milliseconds;

// Records the strokes with the moment they were asked for.
class RecordingBell final : public desktop::Bell {
 public:
  void startRinging() override { record("start"); }
  void ringAgain() override { record("again"); }
  void silence() override { record("silence"); }

  milliseconds now{0};
  std::vector<std::string> strokes;

 private:
  void record(const char* what) { strokes.push_back(std::to_string(now.count()) + " " + what); }
};

using Strokes = std::vector<std::string>;

// A bell and its schedule driven as the event loop does: woken exactly at each change.
class RingScheduleTest : public ::testing::Test {
 protected:
  void start() { schedule.start(bell.now); }
  // Wakes the schedule at each change it asks for, up to `until`.
  void runUntil(milliseconds until) {
    // A change due exactly at `until` is still carried out; the loop ends at a later one or when
    // the schedule asks for none.
    while (auto next = schedule.nextChange()) {
      if (*next > until) break;
      // The clock moves before advance(), since the bell stamps each stroke with it.
      bell.now = *next;
      schedule.advance(bell.now);
    }
    bell.now = until;
  }

  RecordingBell bell;
  desktop::RingSchedule schedule{bell};
};

TEST_F(RingScheduleTest, UnattendedRingStrikesEveryPeriodForAMinuteThenFallsSilent) {
  bell.now = milliseconds(5000);
  start();
  runUntil(milliseconds(200'000));
  Strokes expected{"5000 start"};
  // Strokes at 8000, 11000 and so on to 62000 are nineteen; with the start at 5000 they make
  // twenty.
  for (int at = 8000; at < 65'000; at += 3000) expected.push_back(std::to_string(at) + " again");
  expected.push_back("65000 silence");
  EXPECT_EQ(bell.strokes, expected);
  EXPECT_EQ(expected.size(), 21u) << "twenty strokes, then the silence";
  EXPECT_FALSE(schedule.ringing());
  EXPECT_FALSE(schedule.nextChange());
}

TEST_F(RingScheduleTest, SilenceQuietsTheBellOnceAndEndsTheSchedule) {
  start();
  runUntil(milliseconds(7000));
  schedule.silence();
  schedule.silence();  // a second press finds it quiet
  runUntil(milliseconds(100'000));
  EXPECT_EQ(bell.strokes, (Strokes{"0 start", "3000 again", "6000 again", "7000 silence"}));
  EXPECT_FALSE(schedule.nextChange());
}

TEST_F(RingScheduleTest, SilencingAQuietBellDoesNothing) {
  schedule.silence();
  schedule.advance(milliseconds(10'000));
  EXPECT_TRUE(bell.strokes.empty());
  EXPECT_FALSE(schedule.nextChange());
}

TEST_F(RingScheduleTest, CompletionWhileRingingRestartsTheMinute) {
  start();
  runUntil(milliseconds(40'000));
  // The old beat would have struck at 42000 and fallen silent at 60000. Starting again at 40000
  // moves these to 43000 and 100000.
  start();  // a second countdown ended: 40 s into the first ring
  runUntil(milliseconds(200'000));
  ASSERT_FALSE(bell.strokes.empty());
  EXPECT_EQ(bell.strokes.back(), "100000 silence");
  EXPECT_EQ(std::count(bell.strokes.begin(), bell.strokes.end(), "40000 start"), 1);
  EXPECT_EQ(std::count(bell.strokes.begin(), bell.strokes.end(), "43000 again"), 1)
      << "the beat restarts with the ring";
  EXPECT_EQ(std::count(bell.strokes.begin(), bell.strokes.end(), "42000 again"), 0);
}

TEST_F(RingScheduleTest, LateWakeUpsStrikeOnceAndKeepTheBeat) {
  struct Case {
    const char* what;
    milliseconds wake;
    Strokes strokes;
    // What nextChange() should give, with 0 for none.
    milliseconds next;
  };
  // The beat is counted from the start, not from the late stroke: a wake at 9500 has missed 3000,
  // 6000 and 9000, strikes once and next asks for 12000. Past 60000 only the silence is left.
  const Case cases[] = {
      {"a little late", milliseconds(3040), {"0 start", "3040 again"}, milliseconds(6000)},
      {"three periods late (a busy machine)",
       milliseconds(9500),
       {"0 start", "9500 again"},
       milliseconds(12'000)},
      {"past the minute (the machine slept)",
       milliseconds(600'000),
       {"0 start", "600000 silence"},
       milliseconds(0)},
      {"early: nothing yet", milliseconds(2999), {"0 start"}, milliseconds(3000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBell caseBell;
    desktop::RingSchedule caseSchedule(caseBell);
    caseSchedule.start(caseBell.now);
    caseBell.now = c.wake;
    caseSchedule.advance(caseBell.now);
    EXPECT_EQ(caseBell.strokes, c.strokes);
    EXPECT_EQ(caseSchedule.nextChange().value_or(milliseconds(0)), c.next);
  }
}

TEST_F(RingScheduleTest, LastStrokeIsCutAtTheMinute) {
  start();
  runUntil(milliseconds(57'000));
  EXPECT_EQ(bell.strokes.back(), "57000 again");
  EXPECT_EQ(schedule.nextChange(), milliseconds(60'000)) << "the end, not a stroke at 60 s";
}

}  // namespace
}  // namespace desktop_test
