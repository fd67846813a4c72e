#pragma once

#include <cstdint>
#include <span>

namespace picgen {

// CRC-32 with the reflected polynomial 0xEDB88320, as PNG chunks carry it.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
// Adler-32, the check value that ends a zlib stream.
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace picgen
