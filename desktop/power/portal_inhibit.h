#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "desktop/power/countdown_inhibit.h"

namespace ui {

// Suspend inhibition through the desktop portal's Inhibit interface on the session bus:
// it stops suspend on idle only, never the screen saver or the screen lock. The portal
// answers with a request object that holds the inhibition until it is closed. Calls never
// wait for the portal; where none answers, nothing is inhibited and nothing is printed.
class PortalInhibit final : public SuspendInhibitor {
 public:
  PortalInhibit() = default;
  ~PortalInhibit() override;
  PortalInhibit(const PortalInhibit&) = delete;
  PortalInhibit& operator=(const PortalInhibit&) = delete;

  void inhibit() override;
  void release() override;

 private:
  static void close(const QString& handle);

  QString handle_;              // the request held; empty: none, or its reply is on the way
  std::uint64_t requests_ = 0;  // a reply to any but the latest inhibit() is closed at once
  bool inhibiting_ = false;
  QObject replies_;  // pending replies die with us
};

}  // namespace ui
