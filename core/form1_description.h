#pragma once

#include "model/description.h"
#include "model/picture.h"

namespace core {

// The design-time state of the timer's one window: every control with its place, size,
// font, text, colour and state. Both runtimes build the window from this table.
const model::FormDescription& form1Description();

// The design-time pictures, by the name of the control that holds one.
model::PictureRef loadPicture(std::string_view holder);

}  // namespace core
