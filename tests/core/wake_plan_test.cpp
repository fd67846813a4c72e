// The wake plan against ticking every interval: in each situation the plan names an
// instant; every 100 ms tick before it changes nothing, and the first tick at or after it
// changes something.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/wake_plan.h"
#include "tests/core/form1_fixture.h"

namespace core_test {
namespace {

using core::Form1;
using core::NextTick;
using core::WakePlan;
using Kind = NextTick::Kind;

// Which controls each tick changed, by timer.
class TickChanges final : public model::FormObserver {
 public:
  // The observer registers here and unregisters in its destructor, so the form must outlive it.
  // The test declares it after the fixture, and it is therefore destroyed first.
  explicit TickChanges(model::Form& form) : form_(form) { form_.addObserver(*this); }
  ~TickChanges() { form_.removeObserver(*this); }
  void propertyChanged(model::Control& control, model::PropertyId) override {
    // One entry per notification, so a control that changes twice in a tick is listed twice. The
    // test reads an empty list as a tick that changed nothing.
    changed.push_back(std::string(control.name()));
  }
  std::vector<std::string> changed;

 private:
  model::Form& form_;
};

// One situation and the answer expected in it. The kind also picks the clock that the planned
// instant is checked against; for Interval the instant itself is not compared.
struct Case {
  const char* name;
  std::int64_t wallAtStart;
  std::function<void(Form1Fixture&)> setUp;
  const char* timer;
  Kind kind;
  std::int64_t in;  // ms from now to the instant; 0 for Interval
};

void scroll(Form1Fixture& f, const char* bar, std::int16_t value) {
  f.runtime.scroll(bar, value);
}

// The offsets follow from the 250 ms the usual start is into its second: after wait(100) the clock
// stands at .350, so the next second is 650 ms off. Just before midnight .850 becomes .950, which
// leaves 50 ms.
const Case kCases[] = {
    {"clock before its first tick", hms(10, 0, 0, 250), [](Form1Fixture&) {}, "Timer1",
     Kind::Interval, 0},
    {"clock showing its second", hms(10, 0, 0, 250), [](Form1Fixture& f) { f.runtime.wait(100); },
     "Timer1", Kind::WallSecond, 650},
    {"clock just before midnight", hms(23, 59, 59, 850),
     [](Form1Fixture& f) { f.runtime.wait(100); }, "Timer1", Kind::WallSecond, 50},
    {"clock set", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       f.runtime.wait(100);
       f.runtime.setWallClock(hms(15, 30, 0, 500));
     },
     "Timer1", Kind::Interval, 0},
    {"countdown before its first tick", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vss", 5);
       f.runtime.click("cbstart");
     },
     "Timer2", Kind::Interval, 0},
    {"countdown showing its second", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vss", 5);
       f.runtime.click("cbstart");
       f.runtime.wait(100);
     },
     "Timer2", Kind::Steady, 650},
    {"countdown after the wall clock was set mid-second", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vsm", 1);
       f.runtime.click("cbstart");
       f.runtime.wait(1'300);
       // 1300 ms after .250 is .550 into a second, so the countdown steps 450 ms later. Reckoned
       // from the newly set wall clock at .100 it would be 900, hence the steady clock.
       f.runtime.setWallClock(hms(15, 30, 0, 100));
     },
     "Timer2", Kind::Steady, 450},
    {"countdown after a bar moved", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vsm", 1);
       f.runtime.click("cbstart");
       f.runtime.wait(2'000);
       scroll(f, "vsm", 2);
     },
     "Timer2", Kind::Interval, 0},
    {"countdown with the hours at the top", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vsh", 24);
       f.runtime.click("cbstart");
       f.runtime.wait(500);
     },
     "Timer2", Kind::Steady, 250},
    {"countdown of nothing, restarted in Done", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       f.runtime.click("cbstart");
       f.runtime.wait(300);
       f.runtime.click("cbstart");
     },
     "Timer2", Kind::Interval, 0},
    {"countdown lowered below the time gone", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       scroll(f, "vss", 30);
       f.runtime.click("cbstart");
       f.runtime.wait(5'000);
       // Five seconds have gone and only two are now asked for, so there is no later second to
       // wait for and the next tick must act.
       scroll(f, "vss", 2);
     },
     "Timer2", Kind::Interval, 0},
    {"blink", hms(10, 0, 0, 250),
     [](Form1Fixture& f) {
       f.runtime.click("cb3");
       f.runtime.wait(5'000);
     },
     "Timer3", Kind::Interval, 0},
};

TEST(WakePlan, NamesTheFirstInstantATickChangesSomething) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Form1Fixture f(c.wallAtStart);
    // Built before setUp runs, so the expected answers hold only if next() goes by the form and
    // clock as they stand when it is called.
    const WakePlan plan(f.form1, f.runtime.form(), f.runtime.clock());
    c.setUp(f);
    model::Timer& timer = f.timer(c.timer);
    ASSERT_TRUE(timer.Enabled);
    const NextTick next = plan.next(timer);
    EXPECT_EQ(next.kind, c.kind);
    const std::int64_t at = f.runtime.now() + c.in;
    if (c.kind == Kind::WallSecond) {
      // Just before midnight this is 86,399,950 + 50 = 86,400,000: the planned instant is not
      // wrapped to 0.
      EXPECT_EQ(next.at, f.runtime.clock().wallMsOfDay() + c.in);
    } else if (c.kind == Kind::Steady) {
      EXPECT_EQ(next.at, f.runtime.clock().steadyMs() + c.in);
    }

    // The reference: this timer's handler every 100 ms from now, and nothing else.
    for (const char* name : {"Timer1", "Timer2", "Timer3"}) f.timer(name).Enabled = false;
    const auto handler = std::string(c.timer) == "Timer1"   ? &Form1::Timer1_Timer
                         : std::string(c.timer) == "Timer2" ? &Form1::Timer2_Timer
                                                            : &Form1::Timer3_Timer;
    TickChanges changes(f.runtime.form());
    const std::int64_t from = f.runtime.now();
    // With the instant 650 ms off, the ticks at +0 to +600 must change nothing and the one at +700
    // must change something. For Interval the instant equals from, so the first pass decides.
    for (std::int64_t tickAt = from;; tickAt += 100) {
      changes.changed.clear();
      (f.form1.*handler)();
      const bool changed = !changes.changed.empty();
      if (tickAt < at) {
        EXPECT_FALSE(changed) << "a tick at +" << tickAt - from << " ms changed "
                              << changes.changed.front();
      } else {
        EXPECT_TRUE(changed) << "the first tick at or after the instant changed nothing";
        break;
      }
      f.runtime.suspend(100);  // time passes; no timer is enabled to tick
    }
  }
}

}  // namespace
}  // namespace core_test
