/*
 * The constructor's round trip dispatches the registry events through which noteGlobal fills
 * globals_; announces and bind then search that list. Without a display it stays empty, so bind
 * returns before using the null registry.
 */
#include "desktop/wayland/wayland_connection.h"

#include <wayland-client.h>

#include <algorithm>

namespace desktop {
namespace {

void ignoreGlobalRemoval(void*, wl_registry*, std::uint32_t) {}

}  // namespace

void WaylandConnection::noteGlobal(void* data, wl_registry*, std::uint32_t name,
                                   const char* interface, std::uint32_t version) {
  static_cast<WaylandConnection*>(data)->globals_.push_back({name, interface, version});
}

WaylandConnection::WaylandConnection() : display_(wl_display_connect(nullptr)) {
  if (display_ == nullptr) return;
  // Static because libwayland keeps the pointer to the listener, not a copy.
  static constexpr wl_registry_listener kRegistryListener = {noteGlobal, ignoreGlobalRemoval};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  answered_ = roundTrip();
  // A round trip that fails midway may already have delivered some globals.
  if (!answered_) globals_.clear();
}

WaylandConnection::~WaylandConnection() {
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

bool WaylandConnection::announces(const char* interface) const {
  return std::any_of(globals_.begin(), globals_.end(),
                     [interface](const Global& global) { return global.interface == interface; });
}

void* WaylandConnection::bind(const wl_interface& interface, std::uint32_t version) {
  const auto global =
      std::find_if(globals_.begin(), globals_.end(), [&interface, version](const Global& g) {
        // Binding above the announced version is a protocol error, fatal to the connection: a
        // global at 4 serves a request for 3, not 5.
        return g.interface == interface.name && g.version >= version;
      });
  if (global == globals_.end()) return nullptr;
  return wl_registry_bind(registry_, global->name, &interface, version);
}

bool WaylandConnection::roundTrip() {
  // The count of dispatched events comes back, so 0 is success and -1 failure.
  return display_ != nullptr && wl_display_roundtrip(display_) >= 0;
}

}  // namespace desktop
