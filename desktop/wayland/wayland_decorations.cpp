#include "desktop/wayland/wayland_decorations.h"

#include <wayland-client.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "desktop/wayland/wayland_connection.h"

namespace desktop {
namespace {

// True when the ';'-separated list holds an entry that starts with prefix. Qt tries the
// entries of QT_QPA_PLATFORM and QT_WAYLAND_SHELL_INTEGRATION in turn.
bool listHasEntryStartingWith(std::string_view list, std::string_view prefix) {
  while (!list.empty()) {
    const auto end = list.find(';');
    if (list.substr(0, end).substr(0, prefix.size()) == prefix) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

bool isAbsolutePath(const char* value) {
  return value != nullptr && *value == '/';
}

// libwayland reports its errors on stderr by default; the probe fails silently.
void ignoreLog(const char*, std::va_list) {}
void logToStderr(const char* format, std::va_list arguments) {
  std::vfprintf(stderr, format, arguments);
}

// What the compositor announces that decides who draws the title bars.
struct Globals {
  bool decorationManager = false;
  bool xdgShell = false;
};

std::optional<Globals> askCompositor() {
  wl_log_set_handler_client(ignoreLog);
  std::optional<Globals> globals;
  {
    const WaylandConnection connection;
    if (connection.answered()) {
      globals = Globals{.decorationManager = connection.announces("zxdg_decoration_manager_v1"),
                        .xdgShell = connection.announces("xdg_wm_base")};
    }
  }
  wl_log_set_handler_client(logToStderr);  // libwayland's own default, for Qt's connection
  return globals;
}

}  // namespace

bool mayProbeWaylandDecorations(const EnvironmentReader& environment) {
  if (environment("QT_WAYLAND_DISABLE_WINDOWDECORATION") != nullptr) return false;
  if (isSet(environment("WAYLAND_SOCKET"))) return false;
  // libwayland looks for the socket in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a path:
  // without either there is no compositor to ask.
  if (!isAbsolutePath(environment("WAYLAND_DISPLAY")) &&
      !isAbsolutePath(environment("XDG_RUNTIME_DIR"))) {
    return false;
  }
  const char* platform = environment("QT_QPA_PLATFORM");
  if (isSet(platform) && !listHasEntryStartingWith(platform, "wayland")) return false;
  const char* shell = environment("QT_WAYLAND_SHELL_INTEGRATION");
  return !isSet(shell) || listHasEntryStartingWith(shell, "xdg-shell");
}

TitleBars chooseTitleBars() {
  if (!mayProbeWaylandDecorations([](const char* name) { return std::getenv(name); })) {
    return TitleBars::Unchanged;
  }
  const auto globals = askCompositor();
  // Without xdg-shell Qt has no title bar of its own to leave out, nor a window to move.
  if (!globals || !globals->xdgShell) return TitleBars::Unchanged;
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
  return globals->decorationManager ? TitleBars::Compositor : TitleBars::Program;
}

}  // namespace desktop
