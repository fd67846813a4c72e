#include "png.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "byte_writer.h"
#include "checksums.h"

namespace picgen {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStoredBlock = 0xFFFF;

void chunk(ByteWriter& out, std::string_view type, std::span<const std::uint8_t> data) {
  ByteWriter typed;  // the CRC covers the type and the data, not the length
  for (char c : type) typed.u8(static_cast<std::uint8_t>(c));
  typed.append(data);
  const std::vector<std::uint8_t> body = typed.take();
  out.be32(static_cast<std::uint32_t>(data.size()));
  out.append(body);
  out.be32(crc32(body));
}

// Each row starts with filter type 0 (none), then R, G, B, A per pixel.
std::vector<std::uint8_t> scanlines(const Canvas& canvas) {
  ByteWriter raw;
  for (int y = 0; y < canvas.height(); ++y) {
    raw.u8(0);
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.at(x, y);
      raw.append(std::array{p.r, p.g, p.b, p.a});
    }
  }
  return raw.take();
}

std::vector<std::uint8_t> zlibStored(std::span<const std::uint8_t> data) {
  ByteWriter z;
  z.u8(0x78);  // deflate, 32 KiB window
  z.u8(0x01);  // no preset dictionary, fastest; makes the 16-bit header a multiple of 31
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(kMaxStoredBlock, data.size() - offset);
    const bool last = offset + length == data.size();
    z.u8(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    z.le16(static_cast<std::uint16_t>(length));
    z.le16(static_cast<std::uint16_t>(~length));
    z.append(data.subspan(offset, length));
    offset += length;
  } while (offset < data.size());
  z.be32(adler32(data));
  return z.take();
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
  ByteWriter header;
  header.be32(static_cast<std::uint32_t>(canvas.width()));
  header.be32(static_cast<std::uint32_t>(canvas.height()));
  header.u8(8);  // bits per channel
  header.u8(6);  // colour type: truecolour with alpha
  header.u8(0);  // compression: deflate
  header.u8(0);  // filter method: adaptive
  header.u8(0);  // no interlace

  ByteWriter out;
  out.append(kSignature);
  chunk(out, "IHDR", header.take());
  chunk(out, "IDAT", zlibStored(scanlines(canvas)));
  chunk(out, "IEND", {});
  return out.take();
}

}  // namespace picgen
