/*
 * Finds the label that captions a control by position alone: captionLabelFor walks the form's
 * controls in order and returns the first label that passes either test.
 */
#include "ui/accessible_names.h"

#include <cstdlib>

namespace ui {
namespace {

// How far a caption may stand from its control, in twips (16 pixels).
constexpr int kNear = 240;

bool standsAbove(const model::ControlDescription& label, const model::ControlDescription& control) {
  // The distance is absolute, so a slight overlap passes too: a label at top 1000 with height 300
  // ends at 1300 and fits control tops from 1060 to 1540.
  return label.left == control.left && label.top < control.top &&
         std::abs(control.top - (label.top + label.height)) <= kNear;
}

bool standsRight(const model::ControlDescription& label, const model::ControlDescription& control) {
  const int gap = label.left - (control.left + control.width);
  return label.top == control.top && gap >= 0 && gap <= kNear;
}

}  // namespace

const model::ControlDescription* captionLabelFor(const model::FormDescription& form,
                                                 const model::ControlDescription& control) {
  for (const auto& label : form.controls) {
    if (label.kind != model::Kind::Label || &label == &control) continue;
    if (standsAbove(label, control) || standsRight(label, control)) return &label;
  }
  return nullptr;
}

}  // namespace ui
