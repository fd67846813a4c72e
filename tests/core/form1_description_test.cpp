/*
 * Pins the design-time facts of the window that its logic depends on: the set of controls, the
 * order of the timers, starting property values and the tab order. The tests read the description
 * directly, without building a form from it, and fetch single controls by name through one
 * throwing lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/form1_description.h"
#include "core/texts.h"

namespace core_test {
namespace {

using core::form1Description;
using core::kEggText;
using core::kGreen;
using model::Kind;

// Searches the list by name. An unknown name throws instead of yielding a default, so a renamed or
// misspelled control ends the test with that name in the message.
const model::ControlDescription& control(std::string_view name) {
  for (const auto& c : form1Description().controls) {
    if (c.name == name) return c;
  }
  throw std::out_of_range(std::string(name));
}

TEST(Form1DescriptionTest, HoldsTheWindowsTwentySixControlsOnceEach) {
  const auto& form = form1Description();
  EXPECT_EQ(form.controls.size(), 26u);
  std::set<std::string_view> names;
  // insert() gives false in second for a name already in the set, so a duplicate fails here by
  // name even when the total is still 26.
  for (const auto& c : form.controls) EXPECT_TRUE(names.insert(c.name).second) << c.name;
  // Whole division drops the remainder: 9075 to 9089 all give 605.
  EXPECT_EQ(form.clientWidth / 15, 605);
  EXPECT_EQ(form.clientHeight / 15, 387);
}

TEST(Form1DescriptionTest, TimersAreListedInTheirTieOrder) {
  std::vector<std::string_view> timers;
  for (const auto& c : form1Description().controls) {
    if (c.kind == Kind::Timer) timers.push_back(c.name);
  }
  EXPECT_EQ(timers, (std::vector<std::string_view>{"Timer1", "Timer2", "Timer3"}));
}

TEST(Form1DescriptionTest, DesignTimeStateTheLogicReliesOn) {
  EXPECT_TRUE(control("Timer1").enabled);
  EXPECT_EQ(control("Timer1").interval, 100);
  EXPECT_FALSE(control("Timer2").enabled);
  EXPECT_EQ(control("Timer2").interval, 100);
  EXPECT_FALSE(control("Timer3").enabled);
  EXPECT_EQ(control("Timer3").interval, 1000);
  for (const char* hidden : {"cbstop", "lbhotovo", "pbkure", "pbcerv", "pbmod"}) {
    EXPECT_FALSE(control(hidden).visible) << hidden;
  }
  EXPECT_EQ(control("lbhotovo").caption, kEggText);
  EXPECT_EQ(control("lbhotovo").foreColor, kGreen);
  const struct {
    const char* name;
    std::int16_t top;
  } bars[] = {{"vsh", 24}, {"vsm", 59}, {"vss", 59}};
  // These bars run upside down: min holds the largest value and max is 0, so vsh goes from 24 down
  // to 0.
  for (const auto& bar : bars) {
    EXPECT_EQ(control(bar.name).min, bar.top) << bar.name;
    EXPECT_EQ(control(bar.name).max, 0) << bar.name;
    EXPECT_EQ(control(bar.name).value, 0) << bar.name;
  }
  for (const char* empty : {"lbminut", "lbcas", "lbh", "lbm", "lbs"}) {
    EXPECT_TRUE(control(empty).caption.empty()) << empty;
  }
  EXPECT_EQ(control("pbkure").picture, "pbkure");
  EXPECT_EQ(control("pbcerv").picture, "pbcerv");
  EXPECT_EQ(control("pbmod").picture, "pbmod");
}

TEST(Form1DescriptionTest, TabOrderPutsTheFirstEggButtonFirstAmongFocusableControls) {
  std::vector<const model::ControlDescription*> ordered;
  for (const auto& c : form1Description().controls) {
    // Controls with a negative index stay out of the tab order; 3 of the 26 drop out here.
    if (c.tabIndex >= 0) ordered.push_back(&c);
  }
  std::sort(ordered.begin(), ordered.end(),
            [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  ASSERT_EQ(ordered.size(), 23u);
  // In the sorted list, place equal to index means 0 to 22 occur once each, with no gap or
  // duplicate.
  for (std::size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(ordered[i]->tabIndex, int(i));
  const auto firstFocusable = std::find_if(
      ordered.begin(), ordered.end(), [](auto* c) { return c->kind != Kind::Label && c->visible; });
  EXPECT_EQ((*firstFocusable)->name, "cb3");
}

}  // namespace
}  // namespace core_test
