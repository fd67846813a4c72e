/*
 * Caps the smallest slider length the base style asks for and passes other metrics through.
 */
#include "ui/scroll_bar_style.h"

#include <algorithm>

namespace ui {
namespace {

constexpr int kShortestBox = 9;  // logical pixels

}  // namespace

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  // The cap only shrinks: a base of 20 becomes 9, a base of 7 stays 7.
  return metric == PM_ScrollBarSliderMin ? std::min(base, kShortestBox) : base;
}

}  // namespace ui
