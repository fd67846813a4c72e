#include "desktop/activation/wayland_activation_token.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "xdg-activation-v1-client-protocol.h"

namespace desktop {
namespace {

struct Connection {
  xdg_activation_v1* activation = nullptr;
  std::optional<QString> token;
};

void noteGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t) {
  auto& connection = *static_cast<Connection*>(data);
  if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
    connection.activation = static_cast<xdg_activation_v1*>(
        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
  }
}

void ignoreGlobalRemoval(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {noteGlobal, ignoreGlobalRemoval};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
  static_cast<Connection*>(data)->token = QString::fromUtf8(token);
}

constexpr xdg_activation_token_v1_listener kTokenListener = {tokenDone};

}  // namespace

std::optional<QString> waylandActivationToken(const QString& appId) {
  // The display Qt is connected to: WAYLAND_DISPLAY, or wayland-0 when it is unset. Qt's
  // own connection is not public in Qt 6.4; a token is the compositor's, whoever asks.
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  Connection connection;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &connection);
  // A compositor that does not answer stalls Qt's own connection just the same.
  if (wl_display_roundtrip(display) >= 0 && connection.activation != nullptr) {
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(connection.activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &connection);
    xdg_activation_token_v1_set_app_id(token, appId.toUtf8().constData());
    xdg_activation_token_v1_commit(token);
    while (!connection.token && wl_display_roundtrip(display) > 0) {
    }
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(connection.activation);
  }
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return connection.token;
}

}  // namespace desktop
