#pragma once

#include "core/countdown_watch.h"
#include "desktop/power/suspend_inhibitor.h"

namespace desktop {

// Keeps an idle machine awake while a countdown runs, and only then: from a start to the
// completion or STOP. A start while counting keeps the hold it has.
class CountdownInhibit final : public core::CountdownEvents {
 public:
  CountdownInhibit(core::CountdownWatch& countdown, SuspendInhibitor& inhibitor);
  ~CountdownInhibit();
  CountdownInhibit(const CountdownInhibit&) = delete;
  CountdownInhibit& operator=(const CountdownInhibit&) = delete;

  void countdownStarted(const core::Countdown& countdown) override;
  void completed(const core::Completion& completion) override;
  void stopped() override;

 private:
  void release();

  core::CountdownWatch& countdown_;
  SuspendInhibitor& inhibitor_;
  bool holding_ = false;
};

}  // namespace desktop
