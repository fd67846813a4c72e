/*
 * Loads whole files and decodes BMP and PNG bytes into rows of RGBA pixels, top row first. A
 * decoder that rejects its input says why in Image::error. For PNG the chunks are walked first,
 * which checks their CRCs and gathers the compressed data; only then is the joined stream inflated
 * and cut into rows.
 */
#include "image_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace assets_test {
namespace {

// Big-endian, as PNG stores its integers. The caller must have made sure that four bytes exist at
// offset.
std::uint32_t be32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// Computed here rather than by zlib, whose CRC the generator uses.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  // Built once, on the first call. Entry n is the remainder of the single byte n, worked out bit
  // by bit, so that the loop below can take a whole byte per step.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // The register starts as all ones and is inverted at the end, as PNG's CRC requires; the ASCII
  // digits 123456789 give 0xCBF43926.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

Image failed(std::string why) {
  Image image;
  image.error = std::move(why);
  return image;
}

// zlib's inflate checks the stream's own header and Adler-32. The expected size is known
// from the header, so one more byte of room catches a stream that runs on.
bool inflateAll(std::span<const std::uint8_t> zlib, std::size_t expected, Bytes& out,
                std::string& error) {
  out.resize(expected + 1);
  uLongf size = static_cast<uLongf>(out.size());
  // size goes in as the room available and comes back as the bytes written. A stream that needs
  // more than the room fails here; one that is short, or long by the single spare byte, succeeds
  // and is left to the caller's size check.
  const int status = uncompress(out.data(), &size, zlib.data(), static_cast<uLong>(zlib.size()));
  if (status != Z_OK) {
    error = "zlib stream does not inflate: " + std::to_string(status);
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
             << ")";
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "x " << b.left << "-" << b.right << ", y " << b.top << "-" << b.bottom;
}

std::filesystem::path committedAsset(std::string_view name) {
  return std::filesystem::path(MINUTKA_ASSETS_DIR) / name;
}

// A file that cannot be opened gives an empty result, which both decoders reject by its length.
Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The shift binds tighter than the or, so the bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{le16(bytes, offset)} | std::uint32_t{le16(bytes, offset + 2)} << 16;
}

Image decodeBmp(std::span<const std::uint8_t> file) {
  // 54 bytes are the 14-byte file header and the 40-byte info header, which hold every fixed
  // offset read below.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return failed("not a BMP file");
  if (le32(file, 14) != 40 || le16(file, 28) != 24 || le32(file, 30) != 0) {
    return failed("not a 24-bit BI_RGB BMP");
  }
  Image image;
  image.width = static_cast<int>(le32(file, 18));
  image.height = static_cast<int>(le32(file, 22));
  const std::size_t offset = le32(file, 10);
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and occupy 12, while 16
  // pixels take exactly 48.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
  // A top-down BMP stores a negative height, which the conversion to int brings out and this turns
  // away.
  if (image.width <= 0 || image.height <= 0 ||
      offset + rowBytes * static_cast<std::size_t>(image.height) > file.size()) {
    return failed("pixel data does not fit the file");
  }
  for (int y = 0; y < image.height; ++y) {
    // The file's first row is the bottom one, so with 16 rows y = 0 reads file row 15.
    const std::size_t row = offset + rowBytes * static_cast<std::size_t>(image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * 3;
      // Stored as blue, green, red; alpha keeps its default of 255.
      image.pixels.push_back({file[p + 2], file[p + 1], file[p]});
    }
  }
  return image;
}

Image decodePng(std::span<const std::uint8_t> file) {
  constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
    return failed("no PNG signature");
  }
  constexpr std::uint8_t kRgb = 2, kRgba = 6;  // colour types
  Image image;
  Bytes zlib;
  std::size_t channels = 0;
  bool ended = false;
  for (std::size_t at = 8; at < file.size() && !ended;) {
    // Length, type and CRC take four bytes each, so even an empty chunk needs 12.
    if (at + 12 > file.size()) return failed("truncated chunk");
    const std::size_t length = be32(file, at);
    if (at + 12 + length > file.size()) return failed("truncated chunk");
    // The CRC covers the type and the data but not the length field.
    const auto typed = file.subspan(at + 4, 4 + length);
    if (crc32(typed) != be32(file, at + 8 + length)) return failed("bad chunk CRC");
    const std::string type(typed.begin(), typed.begin() + 4);
    const auto data = typed.subspan(4);
    if (type == "IHDR") {
      // The length is tested first, so the fixed positions after it are known to exist.
      if (length != 13 || data[8] != 8 || (data[9] != kRgb && data[9] != kRgba) || data[12] != 0) {
        return failed("not 8-bit RGB or RGBA without interlace");
      }
      image.width = static_cast<int>(be32(data, 0));
      image.height = static_cast<int>(be32(data, 4));
      channels = data[9] == kRgba ? 4 : 3;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, cut at arbitrary points, so they are joined
      // before inflating.
      zlib.insert(zlib.end(), data.begin(), data.end());
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended) return failed("no IEND chunk");
  if (channels == 0) return failed("no IHDR chunk");

  // Each row starts with a filter byte: 16 RGBA pixels make 65 bytes.
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels + 1;
  Bytes raw;
  if (!inflateAll(zlib, stride * static_cast<std::size_t>(image.height), raw, image.error)) {
    return image;
  }
  if (raw.size() != stride * static_cast<std::size_t>(image.height)) {
    return failed("image data does not match the header's size");
  }
  for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
    if (raw[row * stride] != 0) return failed("row uses a filter");
    for (std::size_t p = row * stride + 1; p < (row + 1) * stride; p += channels) {
      image.pixels.push_back(
          {raw[p], raw[p + 1], raw[p + 2], channels == 4 ? raw[p + 3] : std::uint8_t{255}});
    }
  }
  return image;
}

}  // namespace assets_test
