/*
 * Decodes plain 24-bit uncompressed bitmaps directly and leaves other variants to Qt's BMP reader.
 * decodeBmp() checks the signature, reads the header fields, picks the path, and copies rows only
 * after checking that the data holds them all. A null image means failure.
 */
#include "window/pictures/bmp_image.h"

#include <cstdlib>

namespace window {
namespace {

// Puts the lowest byte first, so 36 00 00 00 in hex reads as 54. The caller must make sure that
// offset + size lies within the bytes, as nothing is checked here.
std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    value |= std::uint32_t{bytes[offset + static_cast<std::size_t>(i)]} << (8 * i);
  }
  return value;
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

QImage decodeWithQt(std::span<const std::uint8_t> bytes) {
  return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
}

}  // namespace

QImage decodeBmp(std::span<const std::uint8_t> bytes) {
  const std::size_t headersEnd = kFileHeaderSize + kInfoHeaderSize;
  if (bytes.size() < headersEnd || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const std::uint32_t pixelOffset = readLe(bytes, 10, 4);
  const std::uint32_t infoSize = readLe(bytes, 14, 4);
  const auto width = static_cast<std::int32_t>(readLe(bytes, 18, 4));
  const auto height = static_cast<std::int32_t>(readLe(bytes, 22, 4));
  const std::uint32_t planes = readLe(bytes, 26, 2);
  const std::uint32_t bitsPerPixel = readLe(bytes, 28, 2);
  const std::uint32_t compression = readLe(bytes, 30, 4);
  if (infoSize != kInfoHeaderSize || planes != 1 || bitsPerPixel != 24 ||
      compression != kUncompressed || width <= 0 || height == 0 || width > 0x7FFF ||
      std::abs(height) > 0x7FFF) {
    return decodeWithQt(bytes);
  }
  const int rows = std::abs(height);
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // A pixel offset inside the headers or a file cut short gives a null image, with no second
  // attempt through Qt.
  if (pixelOffset < headersEnd || bytes.size() < pixelOffset + stride * rows) return {};

  QImage image(width, rows, QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const int fileRow = height > 0 ? rows - 1 - y : y;
    // The pointer is worked out afresh for each row, which steps over the padding at the end of
    // the one before.
    const std::uint8_t* bgr =
        bytes.data() + pixelOffset + stride * static_cast<std::size_t>(fileRow);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, bgr += 3) line[x] = qRgb(bgr[2], bgr[1], bgr[0]);
  }
  return image;
}

}  // namespace window
