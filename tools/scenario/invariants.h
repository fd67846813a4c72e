#pragma once

#include <string>

#include "model/form.h"

namespace scenario {

// What must hold of the timer window between any two events: exactly one of START and
// STOP is offered, the countdown timer runs exactly while STOP shows, and the blink,
// once started, never stops. Returns the first broken rule, or "" when all hold.
class InvariantChecker {
 public:
  std::string check(const model::Form& form);

 private:
  bool blinkStarted_ = false;
};

}  // namespace scenario
