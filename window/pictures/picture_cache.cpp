/*
 * Decodes a picture on first request and keeps the result, even a null one, so later requests only
 * search the list.
 */
#include "window/pictures/picture_cache.h"

#include "window/pictures/bmp_image.h"
#include "window/pictures/double_size_picture.h"

namespace window {
namespace {

QPixmap decode(const model::Picture& picture, bool doubleSize) {
  if (doubleSize) {
    const QImage sharp = decodeDoubleSize(picture.bmp);
    // A sibling of another size would change the layout; the picture itself is safer.
    if (sharp.width() == 2 * picture.width && sharp.height() == 2 * picture.height) {
      QPixmap pixmap = QPixmap::fromImage(sharp);
      // At ratio 2 a 32-pixel sibling covers 16 logical pixels.
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  return QPixmap::fromImage(decodeBmp(picture.bmp));
}

}  // namespace

const QPixmap& PictureCache::pixmap(const model::PictureRef& picture, qreal devicePixelRatio) {
  if (!picture) return none_;
  const bool doubleSize = devicePixelRatio >= kDoubleDensityFrom;
  for (const Entry& entry : entries_) {
    if (entry.picture == picture && entry.doubleSize == doubleSize) return entry.pixmap;
  }
  // A fallback is stored under the density asked for, so its sibling is not sought again.
  entries_.push_back({picture, doubleSize, decode(*picture, doubleSize)});
  // Valid only until a later miss, which may move the entries.
  return entries_.back().pixmap;
}

}  // namespace window
