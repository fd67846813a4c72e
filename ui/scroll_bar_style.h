#pragma once

#include <QProxyStyle>

namespace ui {

// The desktop style with a box small enough to travel on the window's short scroll bars:
// most styles keep a box of at least 20-odd pixels, which fills a 57-pixel bar and hides
// where it stands.
class ScrollBarStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace ui
