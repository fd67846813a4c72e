#pragma once

#include <cstdint>

#include "core/form1.h"
#include "model/clock.h"
#include "model/form.h"

namespace core {

// When a tick of one timer could next change anything: a property, the form's date values
// or what the tick decides. A tick before that instant would write what is already there.
struct NextTick {
  enum class Kind : std::uint8_t {
    Interval,    // a tick now could change something: tick at the timer's interval
    WallSecond,  // not before the wall clock reads `at`, a whole second of the day
    Steady,      // not before the steady clock reads `at`
    // A tick would change only what nobody can see: no wake for it. Its beats are owed
    // and run once the plan names anything else (TickSchedule::tickDue).
    Unseen,
  };
  Kind kind = Kind::Interval;
  // WallSecond: ms of day in (0, 86'400'000], the last one being the coming midnight.
  // Steady: the steady clock's ms.
  std::int64_t at = 0;

  bool operator==(const NextTick&) const = default;
};

// Reads the form and the clocks, and only reads them: the answer holds until an event,
// a tick or a clock step changes one of them.
class WakePlan {
 public:
  WakePlan(const Form1& form1, const model::Form& form, const model::Clock& clock);

  // A timer this program does not know, or a blink, always gets Interval.
  NextTick next(const model::Timer& timer) const;

 private:
  NextTick nextClockTick() const;
  NextTick nextCountdownTick() const;

  const Form1& form1_;
  const model::Clock& clock_;
  const model::Timer& Timer1;
  const model::Timer& Timer2;
  const model::Label& lbcas;
  const model::Label& lbminut;
  const model::VScrollBar& vsh;
  const model::VScrollBar& vsm;
  const model::VScrollBar& vss;
};

}  // namespace core
