/*
 * Looks a picture up by its reference and decodes its BMP bytes on the first request.
 */
#include "ui/picture_cache.h"

#include "ui/bmp_image.h"

namespace ui {

const QPixmap& PictureCache::pixmap(const model::PictureRef& picture) {
  if (!picture) return none_;
  for (const Entry& entry : entries_) {
    if (entry.picture == picture) return entry.pixmap;
  }
  // Growing the vector may move its entries, so pixmap references returned earlier may not outlive
  // this line.
  entries_.push_back({picture, QPixmap::fromImage(decodeBmp(picture->bmp))});
  return entries_.back().pixmap;
}

}  // namespace ui
