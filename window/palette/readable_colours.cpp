#include "window/palette/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

constexpr double kLargeTextContrast = 3.5;
constexpr double kTextContrast = 5.0;
constexpr double kControlContrast = 3.5;
// Below this relative luminance a face is a dark one: the mid grey #767676 and darker.
constexpr double kDarkFace = 0.18;
constexpr double kLargePoints = 18;
constexpr double kLargeBoldPoints = 14;
constexpr double kPointsPerPixel = 72.0 / 96.0;  // the layout's pixels are at 96 dpi
// Fusion draws the trough from the button colour lightened by at most this (in percent),
// less a shade; measuring against it keeps the box clear of the trough's lightest line.
constexpr int kTroughAtMost = 125;

double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QColor colour) {
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
         0.0722 * channel(colour.blue());
}

bool isLarge(const QFont& font) {
  const double points =
      font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * kPointsPerPixel;
  return points >= kLargePoints || (font.bold() && points >= kLargeBoldPoints);
}

// `colour` with its HSL lightness raised in steps of 1 % until it reaches `contrast`
// against `ground`, or white.
QColor lightenedTo(QColor colour, QColor ground, double contrast) {
  float hue = 0;
  float saturation = 0;
  float lightness = 0;
  colour.getHslF(&hue, &saturation, &lightness);
  while (contrastRatio(colour, ground) < contrast && lightness < 1) {
    lightness = std::min(1.0F, lightness + 0.01F);
    colour = QColor::fromHslF(hue, saturation, lightness).toRgb();
  }
  return colour;
}

}  // namespace

double contrastRatio(QColor a, QColor b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColour(QColor own, QColor face, const QFont& font) {
  if (luminance(face) >= kDarkFace) return own;
  return lightenedTo(own, face, isLarge(font) ? kLargeTextContrast : kTextContrast);
}

ScrollBoxColours scrollBoxColours(const QPalette& palette) {
  const QColor button = palette.color(QPalette::Button);
  const QColor outline = palette.color(QPalette::Dark).darker(130);
  if (luminance(palette.color(QPalette::Window)) >= kDarkFace) {
    return {button.darker(125), outline};
  }
  return {lightenedTo(button, button.lighter(kTroughAtMost), kControlContrast), outline};
}

}  // namespace window
