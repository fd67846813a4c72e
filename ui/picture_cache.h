#pragma once

#include <QPixmap>
#include <vector>

#include "model/picture.h"

namespace ui {

// Decoded pictures, one per picture object, decoded on first use. Holding the reference
// keeps each object alive, so its address is never reused for another picture.
class PictureCache {
 public:
  // A null pixmap for a null picture or bytes that are not a BMP file.
  const QPixmap& pixmap(const model::PictureRef& picture);

 private:
  struct Entry {
    model::PictureRef picture;
    QPixmap pixmap;
  };
  std::vector<Entry> entries_;  // a handful of pictures: a linear search is the fastest
  QPixmap none_;
};

}  // namespace ui
