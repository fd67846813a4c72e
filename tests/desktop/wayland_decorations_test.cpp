// When the program asks the Wayland compositor whether it draws title bars: only where
// the answer can matter and the asking takes nothing from Qt. The probe itself runs
// against real compositors in tests/desktop/scenes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/wayland/wayland_decorations.h"

namespace desktop_test {
namespace {

struct Case {
  const char* what;
  std::map<std::string, const char*> environment;  // nullptr: not set
  bool probes;
};

// A runtime directory, as every session has, unless a case says otherwise.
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
    {"no runtime directory", {{"XDG_RUNTIME_DIR", nullptr}}, false},
    {"a relative runtime directory", {{"XDG_RUNTIME_DIR", "run"}}, false},
    {"no runtime directory, display named",
     {{"XDG_RUNTIME_DIR", nullptr}, {"WAYLAND_DISPLAY", "wayland-1"}},
     false},
    {"no runtime directory, display by path",
     {{"XDG_RUNTIME_DIR", nullptr}, {"WAYLAND_DISPLAY", "/run/w"}},
     true},
};

TEST(WaylandDecorationsTest, ProbesOnlyWhereTheAnswerMatters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto environment = c.environment;
    environment.emplace("XDG_RUNTIME_DIR", "/run/user/1000");
    const auto read = [&environment](const char* name) {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second;
    };
    EXPECT_EQ(desktop::mayProbeWaylandDecorations(read), c.probes);
  }
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Where the probe may run but finds no compositor, Qt is left to do as it would: nothing
// is set, the program draws no title bar of its own, and nothing is printed, even where
// libwayland itself would complain on stderr.
TEST(WaylandDecorationsTest, NoCompositorIsSilentAndLeavesTheChoiceToQt) {
  struct Place {
    const char* display;
    const char* runtimeDir;
  };
  for (const Place place : {Place{"/nonexistent/minutka-wayland", nullptr},
                            Place{"wayland-minutka-none", "/nonexistent"}}) {
    SCOPED_TRACE(std::string(place.display) + " in " +
                 (place.runtimeDir != nullptr ? place.runtimeDir : "(no runtime directory)"));
    ScopedEnvironment environment;
    environment.set("QT_QPA_PLATFORM", nullptr);
    environment.set("QT_WAYLAND_DISABLE_WINDOWDECORATION", nullptr);
    environment.set("QT_WAYLAND_SHELL_INTEGRATION", nullptr);
    environment.set("WAYLAND_SOCKET", nullptr);
    environment.set("WAYLAND_DISPLAY", place.display);
    environment.set("XDG_RUNTIME_DIR", place.runtimeDir);
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::chooseTitleBars(), desktop::TitleBars::Unchanged);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), nullptr);
  }
}

}  // namespace
}  // namespace desktop_test
