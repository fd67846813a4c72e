#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace window {

// What an X server without a compositor tells of a window that is mapped yet cannot be
// seen: fully covered by other windows (VisibilityNotify), or under the screen saver (the
// screen-saver extension's notify, sent for `xset s activate` and for idle blanking). Qt
// asks for neither, so the window's event mask is widened on Qt's own connection and the
// events read as they pass through Qt's event loop. Elsewhere it tells nothing.
class X11Sight final : public QAbstractNativeEventFilter {
 public:
  // `changed` runs on the GUI thread whenever covered() or saverOn() changes.
  X11Sight(std::uintptr_t window, std::function<void()> changed);
  ~X11Sight() override;
  X11Sight(const X11Sight&) = delete;
  X11Sight& operator=(const X11Sight&) = delete;

  bool covered() const { return covered_; }
  bool saverOn() const { return saverOn_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::uint32_t window_;
  std::function<void()> changed_;
  bool installed_ = false;
  int saverEvent_ = -1;  // the screen-saver extension's notify, once it is known
  bool covered_ = false;
  bool saverOn_ = false;
};

}  // namespace window
