#pragma once

#include "core/countdown_watch.h"

namespace desktop {

// The desktop's power management: asked not to suspend the machine on idle, and told when
// that is no longer needed. The desktop portal's Inhibit, or the power manager's where the
// portal refuses or is missing; or a test's record.
class SuspendInhibitor {
 public:
  virtual ~SuspendInhibitor() = default;
  // Called only when not inhibiting, and release() only after inhibit().
  virtual void inhibit() = 0;
  virtual void release() = 0;
};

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
