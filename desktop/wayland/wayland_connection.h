#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_registry;

namespace desktop {

// A short-lived connection of the program's own to the Wayland compositor Qt connects to
// (WAYLAND_DISPLAY, or wayland-0 when it is unset), for what Qt's connection cannot be
// asked: before Qt starts, or where Qt 6.4 keeps it private. It connects, learns the
// globals the compositor announces in one round trip, and disconnects as it goes; objects
// bound on it are destroyed before it. A compositor that does not answer would stall Qt's
// own connection just the same.
class WaylandConnection {
 public:
  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  // Whether a compositor answered the first round trip; one that did not announces nothing.
  bool answered() const { return answered_; }
  bool announces(const char* interface) const;
  // The announced global of `interface` bound at `version`, or nullptr where the
  // compositor announces none of that version.
  void* bind(const wl_interface& interface, std::uint32_t version);
  // Sends what was asked and handles what comes back; false once the connection failed.
  bool roundTrip();

 private:
  struct Global {
    std::uint32_t name;
    std::string interface;
    std::uint32_t version;
  };
  static void noteGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::vector<Global> globals_;
  bool answered_ = false;
};

}  // namespace desktop
