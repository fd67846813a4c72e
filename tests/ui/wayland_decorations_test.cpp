// When the program asks the Wayland compositor whether it draws title bars: only where
// the answer can matter and the asking takes nothing from Qt. The probe itself runs
// against real compositors in tests/desktop.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/wayland_decorations.h"

namespace {

struct Case {
  const char* what;
  std::map<std::string, std::string> environment;
  bool probes;
};

const Case kCases[] = {
    {"nothing set: Qt tries Wayland first", {}, true},
    {"Wayland named", {{"QT_QPA_PLATFORM", "wayland"}}, true},
    {"Wayland with EGL named", {{"QT_QPA_PLATFORM", "wayland-egl"}}, true},
    {"Wayland as a fallback", {{"QT_QPA_PLATFORM", "xcb;wayland"}}, true},
    {"empty platform: Qt's default", {{"QT_QPA_PLATFORM", ""}}, true},
    {"X11 only", {{"QT_QPA_PLATFORM", "xcb"}}, false},
    {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
    {"a platform that only contains the word", {{"QT_QPA_PLATFORM", "xcb-wayland"}}, false},
    {"user chose Qt's title bar", {{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "0"}}, false},
    {"user chose none", {{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}, false},
    {"chosen even as empty", {{"QT_WAYLAND_DISABLE_WINDOWDECORATION", ""}}, false},
    {"inherited socket would be taken", {{"WAYLAND_SOCKET", "3"}}, false},
    {"empty socket variable", {{"WAYLAND_SOCKET", ""}}, true},
    {"xdg-shell named", {{"QT_WAYLAND_SHELL_INTEGRATION", "xdg-shell"}}, true},
    {"xdg-shell as a fallback", {{"QT_WAYLAND_SHELL_INTEGRATION", "ivi-shell;xdg-shell"}}, true},
    {"a shell without xdg-decoration", {{"QT_WAYLAND_SHELL_INTEGRATION", "wl-shell"}}, false},
};

TEST(WaylandDecorationsTest, ProbesOnlyWhereTheAnswerMatters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto read = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ui::mayProbeWaylandDecorations(read), c.probes);
  }
}

TEST(WaylandDecorationsTest, NoCompositorMeansNoTitleBarsFromIt) {
  // A display name that no compositor listens on: the probe must fail quietly.
  const char* saved = std::getenv("WAYLAND_DISPLAY");
  const std::string restore = saved != nullptr ? saved : "";
  setenv("WAYLAND_DISPLAY", "/nonexistent/minutka-no-compositor", 1);
  EXPECT_FALSE(ui::compositorDrawsTitleBars());
  if (saved != nullptr) {
    setenv("WAYLAND_DISPLAY", restore.c_str(), 1);
  } else {
    unsetenv("WAYLAND_DISPLAY");
  }
}

}  // namespace
