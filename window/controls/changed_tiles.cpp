#include "window/controls/changed_tiles.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

// Whether any pixel of the device-pixel rectangle `area` differs between the two images,
// both of format ARGB32 (premultiplied or not, the same).
bool differs(const QImage& before, const QImage& after, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y)) + area.left();
    const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y)) + area.left();
    if (!std::equal(a, a + area.width(), b)) return true;
  }
  return false;
}

}  // namespace

QRegion changedTiles(const QImage& before, const QImage& after, int tile) {
  const qreal ratio = before.devicePixelRatio();
  const QSize logical = (QSizeF(before.size()) / ratio).toSize();
  if (before.size() != after.size() || !qFuzzyCompare(ratio, after.devicePixelRatio())) {
    const QSize larger =
        logical.expandedTo((QSizeF(after.size()) / after.devicePixelRatio()).toSize());
    return QRegion(QRect(QPoint(0, 0), larger));
  }
  const QImage a = before.convertToFormat(QImage::Format_ARGB32);
  const QImage b = after.convertToFormat(QImage::Format_ARGB32);
  const QRect devicePixels = a.rect();
  QRegion changed;
  for (int top = 0; top < logical.height(); top += tile) {
    // One band of tiles at a time: the region grows band by band, as it stores itself.
    QRegion band;
    for (int left = 0; left < logical.width(); left += tile) {
      const QRect logicalTile = QRect(left, top, tile, tile) & QRect(QPoint(0, 0), logical);
      const QRect device =
          QRect(QPoint(static_cast<int>(std::floor(logicalTile.left() * ratio)),
                       static_cast<int>(std::floor(logicalTile.top() * ratio))),
                QPoint(static_cast<int>(std::ceil((logicalTile.right() + 1) * ratio)) - 1,
                       static_cast<int>(std::ceil((logicalTile.bottom() + 1) * ratio)) - 1)) &
          devicePixels;
      if (!device.isEmpty() && differs(a, b, device)) band += logicalTile;
    }
    changed += band;
  }
  return changed;
}

}  // namespace window
