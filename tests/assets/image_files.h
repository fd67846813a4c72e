#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Readers for the committed pictures, written independently of the generator so that a
// fault in its encoders cannot hide behind the same fault here.
namespace assets_test {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Inclusive pixel bounds, as the picture descriptions give them.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// For readable test failures.
std::ostream& operator<<(std::ostream& out, const Rgba& c);
std::ostream& operator<<(std::ostream& out, const Box& b);

// The committed file of this name in assets/.
std::filesystem::path committedAsset(std::string_view name);
Bytes readFile(const std::filesystem::path& path);

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t offset);

// A decoded picture with (0, 0) at the top-left corner.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row-major, top row first
  std::string error;         // empty when the file decoded

  Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Bottom-up 24-bit BI_RGB files only; anything else is an error.
Image decodeBmp(std::span<const std::uint8_t> file);
// 8-bit RGBA or RGB PNG files (RGB pixels come out opaque) without interlace whose rows
// use no filter, as the generator writes them; every chunk CRC and the zlib Adler-32 are
// checked.
Image decodePng(std::span<const std::uint8_t> file);

}  // namespace assets_test
