#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenario {

// A word from the input as it may be shown in a message on a terminal. Valid UTF-8 stays as
// it is, so Czech letters read normally; every byte of a control character (C0, DEL, C1), of
// an invisible or text-reordering character (zero-width spaces, bidirectional controls, the
// byte-order mark), of a backslash, and every byte that is not part of valid UTF-8 becomes
// \xNN. The result is cut after at most `maxCharacters` characters as shown (an escape counts
// as its four), never inside an escape or a character, and a cut is marked with "…".
std::string printable(std::string_view bytes, std::size_t maxCharacters);

// The longest a word is shown in a message, in characters as shown.
inline constexpr std::size_t kShownWordCharacters = 60;

}  // namespace scenario
