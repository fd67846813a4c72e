/*
 * Finds files by a linear search over the generated table, calling an entry's bytes function only
 * once its name has matched.
 */
#include "assets/embedded.h"

#include "assets/embedded_table.h"

namespace assets {

std::span<const std::uint8_t> file(std::string_view name) {
  for (const data::Entry& entry : data::entries()) {
    if (entry.name == name) return entry.bytes();
  }
  return {};
}

std::vector<std::string_view> names() {
  std::vector<std::string_view> result;
  for (const data::Entry& entry : data::entries()) result.push_back(entry.name);
  return result;
}

}  // namespace assets
