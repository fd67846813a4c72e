#pragma once

#include <QPixmap>
#include <vector>

#include "model/picture.h"

namespace window {

// Decoded pictures, one per picture object and resolution, decoded on first use. Holding
// the reference keeps each object alive, so its address is never reused for another
// picture.
class PictureCache {
 public:
  // The picture for a device of this pixel ratio: from a ratio of 1.5 up, its sibling
  // drawn at twice the resolution, with a device pixel ratio of 2 so that it covers the
  // same logical size; otherwise, or where there is no sibling, the picture itself. A null
  // pixmap for a null picture or bytes that are not a BMP file.
  const QPixmap& pixmap(const model::PictureRef& picture, qreal devicePixelRatio = 1.0);

 private:
  struct Entry {
    model::PictureRef picture;
    bool doubleSize;  // asked for at twice the density
    QPixmap pixmap;
  };
  std::vector<Entry> entries_;  // a handful of pictures: a linear search is the fastest
  QPixmap none_;
};

}  // namespace window
