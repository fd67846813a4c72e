#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "form1_fixture.h"
#include "model/runtime_error.h"
#include "tools/scenario/invariants.h"

namespace core {
namespace {

using testing::Form1Fixture;
using testing::hms;

constexpr std::int64_t kSimulated = 48LL * 3600 * 1000;

// Two simulated days of mixed use from a fixed seed: clicks on every button, scroll moves
// over each bar's whole range, short and long waits, suspends, and the midnights they
// cross. The window's rules are checked after every single event, timer ticks included.
TEST(LongRunTest, FortyEightHoursOfMixedUseKeepTheWindowConsistent) {
  std::setlocale(LC_TIME, "C");
  Form1Fixture f(hms(21, 30, 0));
  scenario::InvariantChecker checker;
  std::int64_t events = 0;
  std::string broken;
  f.runtime.setAfterEvent([&] {
    ++events;
    if (broken.empty()) {
      broken = checker.check(f.runtime.form());
      if (!broken.empty()) broken += " at +" + std::to_string(f.runtime.now()) + " ms";
    }
  });

  std::mt19937_64 random(20261218);
  const auto pick = [&](std::int64_t lowest, std::int64_t highest) {
    return std::uniform_int_distribution<std::int64_t>(lowest, highest)(random);
  };
  const char* buttons[] = {"cb3", "cb7", "cb10", "cbstart", "cbstop"};
  // Mostly short durations, so that countdowns finish and ring; now and then anything up
  // to the top of the bar, 24 hours included.
  const struct {
    const char* name;
    std::int16_t top;
    std::int16_t usualTop;
  } bars[] = {{"vsh", 24, 0}, {"vsm", 59, 3}, {"vss", 59, 59}};

  int completions = 0;
  bool wasDone = false;
  try {
    while (f.runtime.now() < kSimulated) {
      switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
          f.runtime.click(buttons[pick(0, 4)]);
          break;
        case 3: {
          const auto& bar = bars[pick(0, 2)];
          const std::int16_t top = pick(0, 9) == 0 ? bar.top : bar.usualTop;
          f.runtime.scroll(bar.name, static_cast<std::int16_t>(pick(0, top)));
          break;
        }
        case 4:
          f.runtime.suspend(pick(0, 9) == 0 ? pick(60'000, 2 * 3'600'000) : pick(0, 5000));
          break;
        case 5:
          f.runtime.wait(pick(10'000, 10 * 60'000));
          break;
        default:
          f.runtime.wait(pick(0, 3000));
          break;
      }
      if (f.done() && !wasDone) ++completions;
      wasDone = f.done();
      ASSERT_EQ(broken, "");
    }
  } catch (const model::RuntimeError& error) {
    FAIL() << "run-time error at +" << f.runtime.now() << " ms: " << error.what();
  }
  EXPECT_EQ(broken, "");
  EXPECT_GT(completions, 100) << "the run should ring often to mean anything";
  RecordProperty("events", std::to_string(events));
  std::cout << "simulated 48 h: " << events << " events, " << completions << " completions\n";
}

}  // namespace
}  // namespace core
