#pragma once

#include "model/form.h"

namespace desktop {

// The desktop's power management: asked not to suspend the machine on idle, and told when
// that is no longer needed. The desktop portal, or a test's record.
class SuspendInhibitor {
 public:
  virtual ~SuspendInhibitor() = default;
  // Called only when not inhibiting, and release() only after inhibit().
  virtual void inhibit() = 0;
  virtual void release() = 0;
};

// Keeps an idle machine awake while a countdown runs, and only then: from a start to the
// completion or STOP. It only observes; the form's handlers know nothing of it.
class CountdownInhibit final : public model::FormObserver {
 public:
  CountdownInhibit(model::Form& form, SuspendInhibitor& inhibitor);
  ~CountdownInhibit();
  CountdownInhibit(const CountdownInhibit&) = delete;
  CountdownInhibit& operator=(const CountdownInhibit&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;

 private:
  model::Form& form_;
  model::Timer& countdown_;
  SuspendInhibitor& inhibitor_;
};

}  // namespace desktop
