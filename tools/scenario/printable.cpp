#include "tools/scenario/printable.h"

#include <cstdint>

namespace scenario {
namespace {

struct CodePointRange {
  char32_t first, last;
};

// Characters that would act on the terminal or hide what the word really holds.
constexpr CodePointRange kEscaped[] = {
    {0x00, 0x1F},      // C0 controls, the escape character among them
    {0x5C, 0x5C},      // backslash, so that every \x in a message is an escape
    {0x7F, 0x9F},      // DEL and the C1 controls
    {0x200B, 0x200F},  // zero-width spaces and joiners, direction marks
    {0x2028, 0x202E},  // line and paragraph separators, bidirectional embeddings
    {0x2060, 0x206F},  // word joiner, invisible operators, bidirectional isolates
    {0xFEFF, 0xFEFF},  // byte-order mark
};

bool escaped(char32_t c) {
  for (const auto& range : kEscaped) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` (no overlong forms,
// no surrogates, nothing past U+10FFFF) and its code point, or 0 when there is none.
std::size_t decode(std::string_view bytes, char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, c = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, c = lead & 0x07u;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

void appendEscape(std::string& out, char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto value = static_cast<std::uint8_t>(byte);
  out += "\\x";
  out += kHex[value >> 4];
  out += kHex[value & 0x0Fu];
}

}  // namespace

std::string printable(std::string_view bytes, std::size_t maxCharacters) {
  constexpr std::size_t kEscapeWidth = 4;
  std::string out;
  std::size_t shown = 0;
  while (!bytes.empty()) {
    char32_t c = 0;
    const std::size_t length = decode(bytes, c);
    const bool plain = length != 0 && !escaped(c);
    const std::size_t consumed = length != 0 ? length : 1;
    const std::size_t width = plain ? 1 : kEscapeWidth * consumed;
    if (width > maxCharacters - shown) return out + "…";
    shown += width;
    if (plain) {
      out.append(bytes.substr(0, consumed));
    } else {
      for (std::size_t i = 0; i < consumed; ++i) appendEscape(out, bytes[i]);
    }
    bytes.remove_prefix(consumed);
  }
  return out;
}

}  // namespace scenario
