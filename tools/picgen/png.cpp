#include "png.h"

#include <zlib.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "byte_writer.h"

namespace picgen {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void chunk(ByteWriter& out, std::string_view type, std::span<const std::uint8_t> data) {
  ByteWriter typed;  // the CRC covers the type and the data, not the length
  for (char c : type) typed.u8(static_cast<std::uint8_t>(c));
  typed.append(data);
  const std::vector<std::uint8_t> body = typed.take();
  out.be32(static_cast<std::uint32_t>(data.size()));
  out.append(body);
  out.be32(static_cast<std::uint32_t>(::crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Each row starts with filter type 0 (none), then R, G, B and, for RGBA, A per pixel.
// Flat colours deflate to almost nothing without a filter.
std::vector<std::uint8_t> scanlines(const Canvas& canvas, PngPixels pixels) {
  ByteWriter raw;
  for (int y = 0; y < canvas.height(); ++y) {
    raw.u8(0);
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.at(x, y);
      raw.append(std::array{p.r, p.g, p.b});
      if (pixels == PngPixels::rgba) raw.u8(p.a);
    }
  }
  return raw.take();
}

// A zlib stream at the strongest level. zlib's output is fixed for a given version and
// level, so the files still come out the same on every run.
std::vector<std::uint8_t> deflated(std::span<const std::uint8_t> data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the image data");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas, PngPixels pixels) {
  constexpr std::uint8_t kTruecolour = 2;  // colour types
  constexpr std::uint8_t kTruecolourWithAlpha = 6;
  ByteWriter header;
  header.be32(static_cast<std::uint32_t>(canvas.width()));
  header.be32(static_cast<std::uint32_t>(canvas.height()));
  header.u8(8);  // bits per channel
  header.u8(pixels == PngPixels::rgba ? kTruecolourWithAlpha : kTruecolour);
  header.u8(0);  // compression: deflate
  header.u8(0);  // filter method: adaptive
  header.u8(0);  // no interlace

  ByteWriter out;
  out.append(kSignature);
  chunk(out, "IHDR", header.take());
  chunk(out, "IDAT", deflated(scanlines(canvas, pixels)));
  chunk(out, "IEND", {});
  return out.take();
}

}  // namespace picgen
