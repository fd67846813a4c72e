#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The pictures and icons compiled into the program. The bytes are those of the committed
// files in assets/: complete BMP or PNG files, in static storage for the whole run.
namespace assets {

// Bytes of the embedded file with this name, e.g. "pbkure.bmp", "icon-32.png"; empty if
// there is none.
std::span<const std::uint8_t> file(std::string_view name);

// Every embedded file's name, in the order the build lists them.
std::vector<std::string_view> names();

}  // namespace assets
