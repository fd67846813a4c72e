#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace picgen {

// Appends integers of a fixed width in a fixed byte order, as file headers need them.
class ByteWriter {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void le16(std::uint16_t v) { putLe(v, 2); }
  void le32(std::uint32_t v) { putLe(v, 4); }
  void be32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(v >> shift));
  }
  void append(std::span<const std::uint8_t> more) {
    bytes_.reserve(bytes_.size() + more.size());
    for (std::uint8_t b : more) bytes_.push_back(b);
  }

  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void putLe(std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace picgen
