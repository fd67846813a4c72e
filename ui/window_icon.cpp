#include "ui/window_icon.h"

#include <QPixmap>
#include <string_view>

#include "assets/embedded.h"
#include "ui/bmp_image.h"

namespace ui {

QIcon defaultWindowIcon() {
  QIcon icon;
  // The 64-pixel one is the 32-pixel icon drawn at twice the resolution: a screen of twice
  // the density, or a large task bar, gets a sharp icon instead of a blurred one.
  for (std::string_view file : {"icon-16.bmp", "icon-32.bmp", "icon-32@2x.bmp"}) {
    const QImage image = decodeBmp(assets::file(file));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace ui
