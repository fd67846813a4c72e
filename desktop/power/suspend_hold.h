#pragma once

#include <cstdint>
#include <set>

#include "desktop/power/suspend_inhibitor.h"

namespace desktop {

// The calls to the desktop's power services, numbered by the inhibition they belong to: the
// session bus, or a test's record. Each ask is answered later through SuspendHold.
class InhibitCalls {
 public:
  virtual ~InhibitCalls() = default;
  // The desktop portal's Inhibit; answered by portalAnswered() or portalFailed(), and then
  // or even before, portalResponded() when the portal's backend has decided.
  virtual void askPortal(std::uint64_t hold) = 0;
  // Closes the request the portal answered `hold` with.
  virtual void closePortal(std::uint64_t hold) = 0;
  // org.freedesktop.PowerManagement.Inhibit; answered by powerManagementAnswered() with
  // a cookie kept by the calls, or by nothing where the service fails.
  virtual void askPowerManagement(std::uint64_t hold) = 0;
  // UnInhibit with the cookie `hold` was answered with.
  virtual void releasePowerManagement(std::uint64_t hold) = 0;
};

// Which service holds the machine awake, and when to let go. The portal is asked first.
// Where it refuses (its backend cannot inhibit suspend: the gtk backend outside a GNOME
// session) or is not on the bus at all, the power manager's own interface is asked
// instead, which Xfce, MATE and LXQt serve. Never both: a portal that accepted holds on
// its own. A request the portal refused is gone, and is never closed. An answer that
// comes after its countdown has ended is let go of at once.
class SuspendHold final : public SuspendInhibitor {
 public:
  explicit SuspendHold(InhibitCalls& calls) : calls_(calls) {}

  void inhibit() override;
  void release() override;

  void portalAnswered(std::uint64_t hold);
  void portalFailed(std::uint64_t hold);
  // `response` 0: the backend holds it; anything else: it does not.
  void portalResponded(std::uint64_t hold, std::uint32_t response);
  void powerManagementAnswered(std::uint64_t hold);

 private:
  bool wanted(std::uint64_t hold) const { return inhibiting_ && hold == latest_; }

  InhibitCalls& calls_;
  std::uint64_t latest_ = 0;  // the number of the latest inhibit()
  bool inhibiting_ = false;
  std::uint64_t portalHeld_ = 0;           // 0: no portal request open that is ours to close
  std::uint64_t powerManagementHeld_ = 0;  // 0: no cookie to give back
  std::set<std::uint64_t> unanswered_;     // asked of the portal, its reply still to come
  std::set<std::uint64_t> refusedEarly_;   // refused before the portal's reply came
};

}  // namespace desktop
