#pragma once

#include <string>
#include <string_view>

namespace model {

// Texts in the window model are UTF-16, as the form's code writes them. These convert at
// the edges: locale output, trace output and tests. Invalid input becomes U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace model
