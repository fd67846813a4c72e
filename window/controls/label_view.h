#pragma once

#include <QLabel>

#include "model/controls.h"
#include "window/controls/control_view.h"

namespace window {

// A label: opaque, left-aligned plain text on the form's own surface, stacked below every
// other control and never taking focus. Its accessible name is its caption.
class LabelView final : public QLabel, public ControlView {
 public:
  LabelView(model::Label& label, const QFont& font, QWidget* parent);
  void mirror(model::PropertyId id) override;

 private:
  void applyForeColor();

  model::Label& label_;
};

}  // namespace window
