#include "ui/window_icon.h"

#include <QPixmap>
#include <string_view>

#include "assets/embedded.h"
#include "ui/bmp_image.h"

namespace ui {

QIcon defaultWindowIcon() {
  QIcon icon;
  for (std::string_view file : {"icon-16.bmp", "icon-32.bmp"}) {
    const QImage image = decodeBmp(assets::file(file));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace ui
