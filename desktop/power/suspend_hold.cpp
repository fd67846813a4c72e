/*
 * Numbers each inhibit() and keeps an answer as the current hold only if wanted() finds its number
 * the latest and still inhibiting; a late grant is handed straight back.
 */
#include "desktop/power/suspend_hold.h"

namespace desktop {

void SuspendHold::inhibit() {
  inhibiting_ = true;
  // Counting starts at 1, which leaves 0 free to mean nothing held.
  unanswered_.insert(++latest_);
  calls_.askPortal(latest_);
}

void SuspendHold::release() {
  inhibiting_ = false;
  if (portalHeld_ != 0) calls_.closePortal(portalHeld_);
  if (powerManagementHeld_ != 0) calls_.releasePowerManagement(powerManagementHeld_);
  portalHeld_ = 0;
  powerManagementHeld_ = 0;
}

void SuspendHold::portalAnswered(std::uint64_t hold) {
  // The portal may tell of its backend's refusal before its reply to the call arrives.
  unanswered_.erase(hold);
  // If response 2 for hold 1 came before this reply, portalResponded() has already turned to the
  // power manager, so portalHeld_ must stay 0.
  if (refusedEarly_.erase(hold) != 0) return;
  if (wanted(hold)) {
    portalHeld_ = hold;
  } else {
    calls_.closePortal(hold);
  }
}

void SuspendHold::portalFailed(std::uint64_t hold) {
  unanswered_.erase(hold);
  refusedEarly_.erase(hold);
  if (wanted(hold)) calls_.askPowerManagement(hold);
}

void SuspendHold::portalResponded(std::uint64_t hold, std::uint32_t response) {
  if (response == 0) return;
  if (portalHeld_ == hold) portalHeld_ = 0;
  if (unanswered_.contains(hold)) refusedEarly_.insert(hold);
  if (wanted(hold)) calls_.askPowerManagement(hold);
}

void SuspendHold::powerManagementAnswered(std::uint64_t hold) {
  if (wanted(hold)) {
    powerManagementHeld_ = hold;
  } else {
    calls_.releasePowerManagement(hold);
  }
}

}  // namespace desktop
