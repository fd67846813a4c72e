#include "ui/double_size_picture.h"

#include <string>
#include <string_view>

#include "assets/embedded.h"

namespace ui {

std::span<const std::uint8_t> doubleSizeBmp(std::span<const std::uint8_t> bmp) {
  constexpr std::string_view kExtension = ".bmp";
  if (bmp.empty()) return {};
  // The picture objects carry no name, only their bytes in static storage, so the file is
  // found by address; a picture box that shows another's picture finds that one's sibling.
  for (std::string_view name : assets::names()) {
    const auto bytes = assets::file(name);
    if (bytes.data() != bmp.data() || bytes.size() != bmp.size()) continue;
    if (!name.ends_with(kExtension)) return {};
    std::string sibling(name.substr(0, name.size() - kExtension.size()));
    sibling += "@2x";
    sibling += kExtension;
    return assets::file(sibling);
  }
  return {};
}

}  // namespace ui
