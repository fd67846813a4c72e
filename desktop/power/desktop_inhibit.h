#pragma once

#include "desktop/power/bus_inhibit_calls.h"
#include "desktop/power/suspend_hold.h"
#include "desktop/power/suspend_inhibitor.h"

namespace desktop {

// Suspend inhibition on this desktop: the portal, or the power manager where the portal
// cannot hold it, on the session bus.
class DesktopInhibit final : public SuspendInhibitor {
 public:
  DesktopInhibit() { calls_.answerTo(hold_); }
  // Both services also let go when their caller leaves the bus; this only says so sooner.
  ~DesktopInhibit() override { hold_.release(); }
  DesktopInhibit(const DesktopInhibit&) = delete;
  DesktopInhibit& operator=(const DesktopInhibit&) = delete;

  void inhibit() override { hold_.inhibit(); }
  void release() override { hold_.release(); }

 private:
  BusInhibitCalls calls_;
  SuspendHold hold_{calls_};
};

}  // namespace desktop
