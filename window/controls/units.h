#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "model/controls.h"
#include "model/types.h"

namespace window {

// The description places controls in twips. At 96 dpi a logical pixel is 15 twips; Qt's
// device-pixel ratio then maps logical pixels onto a high-DPI screen.
inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel; twips are never negative here.
inline int toPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline int toTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

// The control's place in its form's client area, in logical pixels.
inline QRect pixelRect(const model::Control& control) {
  return {toPixels(control.left()), toPixels(control.top()), toPixels(control.width()),
          toPixels(control.height())};
}

// Colours are stored 0x00BBGGRR: red is the low byte.
inline QColor toQColor(model::Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline QString toQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace window
