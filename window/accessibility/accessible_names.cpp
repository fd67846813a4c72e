/*
 * Gives controls without a caption of their own an accessible name taken from a nearby label.
 * nameCaptionlessControls picks the controls and finds their widgets, while captionLabelFor
 * chooses the label from the positions in the form description, in twips, so the widgets' pixel
 * geometry plays no part.
 */
#include "window/accessibility/accessible_names.h"

#include <QWidget>
#include <cstdlib>

#include "window/controls/units.h"
#include "window/form/form_window.h"

namespace window {
namespace {

// How far a caption may stand from its control, in twips (16 pixels).
constexpr int kNear = 240;

bool standsAbove(const model::ControlDescription& label, const model::ControlDescription& control) {
  return label.left == control.left && label.top < control.top &&
         std::abs(control.top - (label.top + label.height)) <= kNear;
}

bool standsRight(const model::ControlDescription& label, const model::ControlDescription& control) {
  // A negative gap means the label starts before the control's right edge and is refused. A
  // control at left 100 with width 300 and a label at left 500 give a gap of 100, which passes.
  const int gap = label.left - (control.left + control.width);
  return label.top == control.top && gap >= 0 && gap <= kNear;
}

}  // namespace

const model::ControlDescription* captionLabelFor(const model::FormDescription& form,
                                                 const model::ControlDescription& control) {
  for (const auto& label : form.controls) {
    if (label.kind != model::Kind::Label || &label == &control) continue;
    // When several labels qualify, the first in the form's order wins.
    if (standsAbove(label, control) || standsRight(label, control)) return &label;
  }
  return nullptr;
}

void nameCaptionlessControls(const model::Form& form, FormWindow& window) {
  for (const auto& control : form.controls()) {
    const model::ControlDescription& description = control->description();
    // A button of style 1 paints its picture instead of its caption, so it has no text to be named
    // by.
    const bool captionless =
        control->kind() == model::Kind::VScrollBar ||
        (control->kind() == model::Kind::CommandButton && description.style == 1);
    if (!captionless) continue;
    QWidget* widget = window.widgetFor(control->name());
    if (widget == nullptr) continue;
    // With no matching label the widget's accessible name is left as it was.
    if (const auto* label = captionLabelFor(form.description(), description)) {
      widget->setAccessibleName(toQString(label->caption));
    }
  }
}

}  // namespace window
