#pragma once

#include <string>
#include <string_view>

namespace assets_test {

// "icon-16.bmp" -> "icon_16_bmp": file names as GoogleTest parameter names.
inline std::string testName(std::string_view file) {
  std::string name(file);
  for (char& c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) c = '_';
  }
  return name;
}

}  // namespace assets_test
