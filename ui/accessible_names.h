#pragma once

#include "model/description.h"

namespace ui {

// The label that names a control without a caption of its own, for a screen reader: the
// one standing on the control's left edge just above it (the egg buttons' captions), or
// the one on the control's top edge just to its right (the scroll bars' captions).
// nullptr when there is none.
const model::ControlDescription* captionLabelFor(const model::FormDescription& form,
                                                 const model::ControlDescription& control);

}  // namespace ui
