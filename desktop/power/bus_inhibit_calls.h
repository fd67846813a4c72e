#pragma once

#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "desktop/bus/bus_signals.h"
#include "desktop/power/portal_requests.h"
#include "desktop/power/suspend_hold.h"

namespace desktop {

// The calls of a SuspendHold on the session bus, each sent without waiting: the desktop
// portal's Inhibit (for suspend on idle only, never the screen lock) and, in its place,
// org.freedesktop.PowerManagement.Inhibit. Where neither answers, nothing is held and
// nothing is printed; without a bus, nothing is sent.
class BusInhibitCalls final : public InhibitCalls {
 public:
  BusInhibitCalls() = default;
  BusInhibitCalls(const BusInhibitCalls&) = delete;
  BusInhibitCalls& operator=(const BusInhibitCalls&) = delete;

  // Where the answers go; set once, before the first call.
  void answerTo(SuspendHold& hold) { hold_ = &hold; }

  void askPortal(std::uint64_t hold) override;
  void closePortal(std::uint64_t hold) override;
  void askPowerManagement(std::uint64_t hold) override;
  void releasePowerManagement(std::uint64_t hold) override;

 private:
  void responded(const QDBusMessage& message);
  void refused(std::uint64_t hold, std::uint32_t response);

  SuspendHold* hold_ = nullptr;
  bool listening_ = false;
  PortalRequests requests_;
  QHash<std::uint64_t, std::uint32_t> cookies_;  // the power manager's, still held
  // The portal's Request objects tell their outcome in a Response signal.
  BusSignals responses_{[this](const QDBusMessage& message) { responded(message); }};
  QObject replies_;  // pending replies die with us
};

}  // namespace desktop
