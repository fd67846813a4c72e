// The window on screen sleeps between the instants its wake plan names. Every scenario must
// change the same properties, in the same order, as the headless runtime that ticks every
// interval, and never later. Two timers' changes within one second may come in either
// order there (their 100 ms ticks have unrelated phases), and a change the plan makes at
// the very instant it becomes possible may come before a user's action that the reference
// saw first; so the order is compared for each cause: each timer's ticks, each action.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "core/form1_description.h"
#include "tests/wake/recorded_run.h"
#include "tools/scenario/scenario.h"

namespace wake_test {
namespace {

scenario::Scenario parse(const std::string& text) {
  auto parsed = scenario::parse(text, core::form1Description());
  if (auto* error = std::get_if<scenario::ParseError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<scenario::Scenario>(parsed);
}

using Streams = std::map<std::string, std::vector<const Change*>>;

Streams streams(const Run& run) {
  Streams out;
  for (const Change& change : run.changes) out[change.source].push_back(&change);
  return out;
}

// Whether the reference's next tick of `timer` at or after `instant` came only after a
// user's action (or the end of the run): its beat was then too late to see what the plan
// showed at `instant`.
bool beatRacedByAction(const Run& reference, const std::string& timer, std::int64_t instant) {
  std::int64_t beat = INT64_MAX;
  if (const auto ticks = reference.ticks.find(timer); ticks != reference.ticks.end()) {
    const auto next = std::lower_bound(ticks->second.begin(), ticks->second.end(), instant);
    if (next != ticks->second.end()) beat = *next;
  }
  return std::any_of(reference.actions.begin(), reference.actions.end(),
                     [&](std::int64_t action) { return action >= instant && action < beat; });
}

struct Outcome {
  enum { Same, Raced, Different } kind = Same;
  std::string why;
};

// The planned run holds when every cause makes the same changes, none later. The one
// difference allowed: the plan showed a change at the instant it became possible, and a
// user's action came before the reference's beat (so the reference's tick saw the state
// after the action, or none at all). From such a race on the two runs may part, so a
// difference after one is counted as raced, not as a fault.
Outcome compare(const Run& reference, const Run& planned) {
  if (reference.failed != planned.failed) {
    return {Outcome::Different, reference.failed ? "run-time error in the reference only"
                                                 : "run-time error in the planned run only"};
  }
  const Streams expected = streams(reference);
  const Streams got = streams(planned);
  std::set<std::string> sources;
  for (const auto& [source, _] : expected) sources.insert(source);
  for (const auto& [source, _] : got) sources.insert(source);
  const auto actionBetween = [&reference](std::int64_t from, std::int64_t to) {
    return std::any_of(reference.actions.begin(), reference.actions.end() - 1,
                       [&](std::int64_t a) { return a >= from && a < to; });
  };

  std::optional<std::int64_t> firstRace;
  std::optional<std::pair<std::int64_t, std::string>> firstDifference;
  const auto race = [&firstRace](std::int64_t at) {
    if (!firstRace || at < *firstRace) firstRace = at;
  };
  const auto differ = [&firstDifference](std::int64_t at, std::string why) {
    if (!firstDifference || at < firstDifference->first) firstDifference = {at, std::move(why)};
  };
  static const std::vector<const Change*> kNone;
  for (const std::string& source : sources) {
    const auto& want = expected.count(source) ? expected.at(source) : kNone;
    const auto& have = got.count(source) ? got.at(source) : kNone;
    std::size_t i = 0;
    for (; i < want.size() && i < have.size() && have[i]->text == want[i]->text; ++i) {
      if (have[i]->at > want[i]->at) {
        differ(want[i]->at, have[i]->text + " at +" + std::to_string(have[i]->at) +
                                ", later than +" + std::to_string(want[i]->at) + " (" + source +
                                ")");
        break;
      }
      if (have[i]->at < want[i]->at && actionBetween(have[i]->at, want[i]->at)) race(have[i]->at);
    }
    if (i == want.size() && i == have.size()) continue;
    if (i < want.size() && i < have.size() && have[i]->text == want[i]->text) continue;  // later
    // Ticks that came early may leave their last ones past the reference's end: allowed
    // where no action comes after them.
    if (i == want.size() && !actionBetween(have[i]->at, INT64_MAX)) continue;
    std::ostringstream why;
    if (i < have.size()) {
      why << "+" << have[i]->at << " " << have[i]->text;
    } else {
      why << "nothing";
    }
    why << " where ";
    if (i < want.size()) {
      why << "+" << want[i]->at << " " << want[i]->text;
    } else {
      why << "nothing";
    }
    why << " (" << source << ")";
    if (i < have.size() && (i >= want.size() || have[i]->at < want[i]->at) &&
        beatRacedByAction(reference, source, have[i]->at)) {
      race(have[i]->at);
    }
    differ(std::min(i < have.size() ? have[i]->at : INT64_MAX,
                    i < want.size() ? want[i]->at : INT64_MAX),
           why.str());
  }
  if (!firstDifference) return {};
  if (firstRace && *firstRace <= firstDifference->first) {
    return {Outcome::Raced, firstDifference->second};
  }
  return {Outcome::Different, firstDifference->second};
}

Outcome runBoth(const std::string& text) {
  const scenario::Scenario scenario = parse(text);
  return compare(runEveryInterval(scenario), runPlanned(scenario));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlannedWakes, CorpusChangesAsTickingEveryInterval) {
  int scenarios = 0;
  for (const char* folder : {"tests/fuzz/corpus", "tests/scenario/golden"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MINUTKA_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".scn") continue;
      const std::string text = readFile(entry.path());
      const Outcome outcome = runBoth(text);
      EXPECT_EQ(outcome.kind, Outcome::Same) << entry.path().filename() << ": " << outcome.why;
      ++scenarios;
    }
  }
  EXPECT_GE(scenarios, 11);
}

// Random presses, bar moves, waits, clock steps and sleeps, from fixed seeds; the clock
// steps land anywhere inside a second, which parts the wall clock's seconds from the
// countdown's.
std::string randomScenario(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto clock = [&pick] {
    char text[32];
    std::snprintf(text, sizeof text, "clock %02d:%02d:%02d.%03d\n", pick(0, 23), pick(0, 59),
                  pick(0, 59), pick(0, 999));
    return std::string(text);
  };
  std::string text = pick(0, 3) == 0 ? "clock 23:59:58.000\n" : clock();
  const char* buttons[] = {"cb3", "cb7", "cb10", "cbstart", "cbstop"};
  const char* bars[] = {"vsh", "vsm", "vss"};
  for (int step = pick(5, 40); step > 0; --step) {
    switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        text += std::string("click ") + buttons[pick(0, 4)] + "\n";
        break;
      case 3:
      case 4: {
        const int bar = pick(0, 5) == 0 ? pick(0, 1) : 2;
        text += std::string("scroll ") + bars[bar] + " " +
                std::to_string(bar == 0 ? pick(0, pick(0, 4) == 0 ? 24 : 0) : pick(0, 12)) + "\n";
        break;
      }
      case 5:
        text += pick(0, 3) == 0 ? clock() : "wait " + std::to_string(pick(0, 99)) + "\n";
        break;
      case 6:
        text += "suspend " + std::to_string(pick(0, 1) ? pick(1, 3000) : pick(1, 200'000)) + "\n";
        break;
      default:
        text += "wait " + std::to_string(pick(0, 4) == 0 ? pick(0, 40'000) : pick(0, 2'500)) + "\n";
        break;
    }
  }
  return text;
}

TEST(PlannedWakes, RandomScenariosChangeAsTickingEveryInterval) {
  constexpr unsigned kScenarios = 2000;
  unsigned raced = 0;
  for (unsigned seed = 1; seed <= kScenarios; ++seed) {
    std::mt19937 random(seed);
    const std::string text = randomScenario(random);
    const Outcome outcome = runBoth(text);
    if (outcome.kind == Outcome::Raced) ++raced;
    ASSERT_NE(outcome.kind, Outcome::Different) << "seed " << seed << ": " << outcome.why << "\n"
                                                << text;
  }
  // Most scenarios agree to their end; a raced one agrees up to its first race.
  EXPECT_LE(raced, kScenarios / 4);
  std::printf("%u of %u scenarios parted after a race with a beat\n", raced, kScenarios);
}

// How often the planned run wakes over a minute of each state.
double wakesPerSecond(const std::string& setup, std::int64_t measureFromMs) {
  const Run run = runPlanned(parse(setup + "wait 60000\n"));
  EXPECT_FALSE(run.failed);
  int wakes = 0;
  for (std::int64_t at : run.wakes) wakes += at >= measureFromMs ? 1 : 0;
  const std::int64_t end = run.wakes.empty() ? 0 : run.wakes.back();
  return end > measureFromMs ? wakes * 1000.0 / static_cast<double>(end - measureFromMs) : 0;
}

TEST(PlannedWakes, OneWakeASecondInEveryState) {
  EXPECT_GT(wakesPerSecond("clock 10:00:00.370\n", 1000), 0.98) << "the clock still ticks";
  EXPECT_LE(wakesPerSecond("clock 10:00:00.370\n", 1000), 1.02) << "idle";
  EXPECT_LE(wakesPerSecond("clock 10:00:00.370\nwait 1234\nscroll vsm 2\nclick cbstart\n", 2000),
            1.02)
      << "counting down";
  EXPECT_LE(wakesPerSecond("clock 10:00:00.370\nwait 1234\nclick cb3\nwait 4000\n", 6000), 1.02)
      << "blinking";
}

}  // namespace
}  // namespace wake_test
