/*
 * Switches the application between the platform's palette, saved at construction, and the dark
 * one.
 */
#include "window/palette/application_palette.h"

#include <QApplication>

#include "window/palette/dark_palette.h"

namespace window {
namespace {

bool isDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

}  // namespace

ApplicationPalette::ApplicationPalette()
    : platform_(QApplication::palette()), platformIsDark_(isDark(platform_)) {}

void ApplicationPalette::preferDark(bool dark) {
  // On a platform that is already dark this is false for either preference, so the call returns
  // below and the palette is never replaced.
  const bool useDark = dark && !platformIsDark_;
  if (useDark == dark_) return;
  dark_ = useDark;
  QApplication::setPalette(useDark ? darkPalette() : platform_);
}

}  // namespace window
