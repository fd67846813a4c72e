#pragma once

#include "model/description.h"
#include "model/form.h"

namespace window {

class FormWindow;

// The label that names a control without a caption of its own, for a screen reader: the
// one standing on the control's left edge just above it (the egg buttons' captions), or
// the one on the control's top edge just to its right (the scroll bars' captions).
// nullptr when there is none.
const model::ControlDescription* captionLabelFor(const model::FormDescription& form,
                                                 const model::ControlDescription& control);

// Names each control without a caption of its own (the egg buttons and the scroll bars)
// after its caption label. Labels and captioned buttons are named by their own text. The
// captions never change, so the names are set once, when the window is made.
void nameCaptionlessControls(const model::Form& form, FormWindow& window);

}  // namespace window
