#pragma once

#include <QProxyStyle>

namespace window {

// The desktop style with a box small enough to travel on the window's short scroll bars:
// most styles keep a box of at least 20-odd pixels, which fills a 57-pixel bar and hides
// where it stands. The box is also drawn outlined and set off from its trough (see
// scrollBoxColours), because the style's own box is hard to find at this size.
class ScrollBarStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace window
