#pragma once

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

}  // namespace desktop
