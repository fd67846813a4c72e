#pragma once

#include <cstdint>

namespace model {

// A colour as the window description stores it: 0x00BBGGRR, blue in the high byte.
using Color = std::uint32_t;
inline constexpr Color kMaxColor = 0x00FFFFFF;

enum class Kind { Form, Label, CommandButton, VScrollBar, Timer, PictureBox };

enum class Event { Load, Click, Change, Timer };

// Every property a runtime may have to mirror. The first six are the ones the form's
// handlers touch; Geometry covers Left/Top/Width/Height, which change only when an
// AutoSize label adopts the size of its new caption.
enum class PropertyId { Caption, Visible, ForeColor, Value, Enabled, Picture, Interval, Geometry };

const char* kindName(Kind kind);
const char* propertyName(PropertyId id);

}  // namespace model
