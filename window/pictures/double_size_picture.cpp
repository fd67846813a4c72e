#include "window/pictures/double_size_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <string>
#include <string_view>

#include "assets/embedded.h"

namespace window {
namespace {

std::span<const std::uint8_t> siblingOf(std::span<const std::uint8_t> bmp) {
  constexpr std::string_view kExtension = ".bmp";
  if (bmp.empty()) return {};
  // The picture objects carry no name, only their bytes in static storage, so the file is
  // found by address; a picture box that shows another's picture finds that one's sibling.
  for (std::string_view name : assets::names()) {
    const auto bytes = assets::file(name);
    if (bytes.data() != bmp.data() || bytes.size() != bmp.size()) continue;
    if (!name.ends_with(kExtension)) return {};
    return assets::file(std::string(name.substr(0, name.size() - kExtension.size())) + "@2x.png");
  }
  return {};
}

// Qt's own PNG reader, built into QtGui, so no plugin is needed. Asked by name with
// detection off, because otherwise Qt first loads the image-format plugins to ask each of
// them whether it can read the bytes.
QImage decodePng(std::span<const std::uint8_t> png) {
  if (png.empty()) return {};
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                             static_cast<qsizetype>(png.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

QImage decodeDoubleSize(std::span<const std::uint8_t> bmp) {
  return decodePng(siblingOf(bmp));
}

}  // namespace window
