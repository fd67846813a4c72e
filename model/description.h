#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/types.h"

namespace model {

// Design-time state of a window, as plain data. Both runtimes build the same form from
// it; positions and sizes are twips (1/1440 inch, 15 twips per pixel at 96 dpi).

struct FontDescription {
  std::string_view face = {};
  double pointSize = 8.25;
  int weight = 400;   // 400 regular, 700 bold
  int charset = 238;  // Central European
};

struct ControlDescription {
  std::string_view name = {};
  Kind kind = Kind::Label;
  int left = 0, top = 0, width = 0, height = 0;
  const FontDescription* font = nullptr;  // nullptr: the form's default font
  std::u16string_view caption = {};
  bool visible = true;
  bool enabled = true;
  bool autoSize = false;
  std::optional<Color> foreColor = {};  // nullopt: the system's text colour
  std::int16_t min = 0, max = 0, value = 0;
  std::int16_t smallChange = 1, largeChange = 1;
  int interval = 0;               // Timer, milliseconds
  int tabIndex = -1;              // -1: not in the tab order
  int style = 0;                  // CommandButton: 1 draws the picture instead of the caption
  std::string_view picture = {};  // holder name of the embedded design-time picture, if any
};

struct FormDescription {
  std::string_view name = {};
  std::u16string_view caption = {};
  int clientWidth = 0, clientHeight = 0;
  int startUpPosition = 0;  // 3: the window system places the window
  std::string_view linkTopic = {};
  const FontDescription* font = nullptr;
  std::span<const ControlDescription> controls = {};
};

}  // namespace model
