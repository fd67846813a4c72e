#include "window/pictures/window_icon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <string_view>

#include "assets/embedded.h"
#include "window/pictures/bmp_image.h"
#include "window/pictures/double_size_picture.h"

namespace window {

QIcon defaultWindowIcon() {
  QIcon icon;
  for (std::string_view file : {"icon-16.bmp", "icon-32.bmp"}) {
    const QImage image = decodeBmp(assets::file(file));
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  // The 32-pixel icon drawn at twice the resolution, sharp where a scaled one would blur.
  // The window system is handed every size on offer, so this one is offered only where a
  // screen has twice the density: elsewhere it is never decoded.
  if (qGuiApp->devicePixelRatio() >= kDoubleDensityFrom) {
    const QImage sharp = decodeDoubleSize(assets::file("icon-32.bmp"));
    if (!sharp.isNull()) icon.addPixmap(QPixmap::fromImage(sharp));
  }
  return icon;
}

}  // namespace window
