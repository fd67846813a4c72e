#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The build generates one source per embedded file and a table of them all; this is the
// table's shape. Only embedded.cpp reads it.
namespace assets::data {

struct Entry {
  std::string_view name;
  std::span<const std::uint8_t> (*bytes)();
};

std::span<const Entry> entries();

}  // namespace assets::data
