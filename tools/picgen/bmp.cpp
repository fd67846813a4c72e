#include "bmp.h"

#include "byte_writer.h"

namespace picgen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Canvas& canvas) {
  const auto width = static_cast<std::uint32_t>(canvas.width());
  const auto height = static_cast<std::uint32_t>(canvas.height());
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageBytes = rowBytes * height;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

  ByteWriter out;
  out.u8('B');
  out.u8('M');
  out.le32(pixelOffset + imageBytes);
  out.le32(0);  // two reserved words
  out.le32(pixelOffset);

  out.le32(kInfoHeaderSize);
  out.le32(width);
  out.le32(height);  // positive: rows run bottom-up
  out.le16(1);       // planes
  out.le16(24);      // bits per pixel
  out.le32(kBiRgb);
  out.le32(imageBytes);
  out.le32(0);  // horizontal pixels per metre
  out.le32(0);  // vertical pixels per metre
  out.le32(0);  // palette entries
  out.le32(0);  // important colours

  for (int y = canvas.height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.at(x, y);
      out.u8(p.b);
      out.u8(p.g);
      out.u8(p.r);
    }
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.u8(0);
  }
  return out.take();
}

}  // namespace picgen
