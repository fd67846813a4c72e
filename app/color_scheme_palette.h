#pragma once

#include "desktop/appearance/color_scheme.h"
#include "window/palette/application_palette.h"

namespace app {

// The desktop's light or dark choice, as the colours of the window.
class ColorSchemePalette final : public desktop::ColorSchemeFollower {
 public:
  void colorSchemeChanged(desktop::ColorScheme scheme) override {
    palette_.preferDark(scheme == desktop::ColorScheme::PreferDark);
  }

 private:
  window::ApplicationPalette palette_;
};

}  // namespace app
