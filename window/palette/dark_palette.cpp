/*
 * Builds the dark palette from a table of group, role and colour. The entries are applied from top
 * to bottom, and a later one overrides an earlier one for the same group and role, so the table's
 * order is part of its meaning.
 */
#include "window/palette/dark_palette.h"

#include <QColor>
#include <array>

namespace window {
namespace {

// One setColor() call as data. The group may be QPalette::All, which writes the active, inactive
// and disabled groups together.
struct RoleColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  // Written as 0xRRGGBB with the alpha byte left at zero; the QColor constructor used below
  // ignores that byte and makes the colour opaque.
  QRgb rgb;
};

// Every role of the active and inactive groups, then what a disabled control shows.
constexpr std::array kDark = {
    RoleColour{QPalette::All, QPalette::Window, 0x353535},
    RoleColour{QPalette::All, QPalette::WindowText, 0xf0f0f0},
    RoleColour{QPalette::All, QPalette::Base, 0x2a2a2a},
    RoleColour{QPalette::All, QPalette::AlternateBase, 0x404040},
    RoleColour{QPalette::All, QPalette::ToolTipBase, 0x202020},
    RoleColour{QPalette::All, QPalette::ToolTipText, 0xf0f0f0},
    RoleColour{QPalette::All, QPalette::PlaceholderText, 0x8c8c8c},
    RoleColour{QPalette::All, QPalette::Text, 0xf0f0f0},
    RoleColour{QPalette::All, QPalette::Button, 0x404040},
    RoleColour{QPalette::All, QPalette::ButtonText, 0xf0f0f0},
    RoleColour{QPalette::All, QPalette::BrightText, 0xff6060},
    RoleColour{QPalette::All, QPalette::Light, 0x5c5c5c},
    RoleColour{QPalette::All, QPalette::Midlight, 0x4a4a4a},
    RoleColour{QPalette::All, QPalette::Mid, 0x2e2e2e},
    RoleColour{QPalette::All, QPalette::Dark, 0x1e1e1e},
    RoleColour{QPalette::All, QPalette::Shadow, 0x101010},
    RoleColour{QPalette::All, QPalette::Highlight, 0x3d7ad6},
    RoleColour{QPalette::All, QPalette::HighlightedText, 0xffffff},
    RoleColour{QPalette::All, QPalette::Link, 0x6aa7ff},
    RoleColour{QPalette::All, QPalette::LinkVisited, 0xb08cff},
    RoleColour{QPalette::Disabled, QPalette::WindowText, 0x808080},
    RoleColour{QPalette::Disabled, QPalette::Text, 0x808080},
    RoleColour{QPalette::Disabled, QPalette::ButtonText, 0x808080},
    RoleColour{QPalette::Disabled, QPalette::Highlight, 0x505050},
    RoleColour{QPalette::Disabled, QPalette::HighlightedText, 0xa0a0a0},
};

}  // namespace

QPalette darkPalette() {
  QPalette palette;
  // The Disabled entries must come after the All entries, which would otherwise overwrite them.
  // Text is first 0xf0f0f0 in all three groups, then 0x808080 in the disabled one, while Button
  // has no such entry and looks the same either way.
  for (const RoleColour& entry : kDark)
    palette.setColor(entry.group, entry.role, QColor(entry.rgb));
  return palette;
}

}  // namespace window
