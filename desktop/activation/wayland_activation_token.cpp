/*
 * Gets a token in one blocking exchange: bind the global, set the app id, commit, then make round
 * trips until tokenDone fills the optional that lives on the caller's stack.
 */
#include "desktop/activation/wayland_activation_token.h"

#include <wayland-client.h>

#include "desktop/wayland/wayland_connection.h"
#include "xdg-activation-v1-client-protocol.h"

namespace desktop {
namespace {

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
  *static_cast<std::optional<QString>*>(data) = QString::fromUtf8(token);
}

constexpr xdg_activation_token_v1_listener kTokenListener = {tokenDone};

}  // namespace

std::optional<QString> waylandActivationToken(const QString& appId) {
  // Qt's own connection is not public in Qt 6.4; a token is the compositor's, whoever asks.
  WaylandConnection connection;
  auto* activation =
      static_cast<xdg_activation_v1*>(connection.bind(xdg_activation_v1_interface, 1));
  if (activation == nullptr) return std::nullopt;
  std::optional<QString> received;
  xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
  // The listener writes through this pointer to a local, so the token object is destroyed before
  // the function returns.
  xdg_activation_token_v1_add_listener(token, &kTokenListener, &received);
  xdg_activation_token_v1_set_app_id(token, appId.toUtf8().constData());
  xdg_activation_token_v1_commit(token);
  // The token comes as an event; a round trip that fails ends the wait and leaves nullopt.
  while (!received && connection.roundTrip()) {
  }
  xdg_activation_token_v1_destroy(token);
  xdg_activation_v1_destroy(activation);
  return received;
}

}  // namespace desktop
