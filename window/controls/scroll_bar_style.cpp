/*
 * Caps the scroll box's minimum length, then lets the base style draw the whole bar and paints an
 * outlined box over the slider it drew.
 */
#include "window/controls/scroll_bar_style.h"

#include <QPainter>
#include <QStyleOptionComplex>
#include <algorithm>

#include "window/palette/readable_colours.h"

namespace window {
namespace {

constexpr int kShortestBox = 9;  // logical pixels

}  // namespace

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  // The cap only lowers: a base of 26 becomes 9, while a base of 6 stays 6.
  return metric == PM_ScrollBarSliderMin ? std::min(base, kShortestBox) : base;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control != CC_ScrollBar) return;
  const QRect box = subControlRect(control, option, SC_ScrollBarSlider, widget);
  if (box.isEmpty()) return;
  const ScrollBoxColours colours = scrollBoxColours(option->palette);
  painter->save();
  painter->setPen(colours.outline);
  painter->setBrush(colours.fill);
  // A one-pixel outline reaches one pixel past the rectangle's size, so a 15 by 9 box is painted
  // 13 by 9, leaving one column free on each side.
  painter->drawRect(box.adjusted(1, 0, -2, -1));
  painter->restore();
}

}  // namespace window
