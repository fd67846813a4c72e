#pragma once

#include <QPushButton>

#include "model/controls.h"
#include "window/controls/control_view.h"
#include "window/errors/event_guard.h"
#include "window/pictures/picture_cache.h"

namespace window {

// A command button. A click, or Space while it has the focus, activates it. With Style 1
// it shows its picture instead of a caption: centred on the button and clipped by its
// bevel, larger pictures included.
class ButtonView final : public QPushButton, public ControlView {
 public:
  ButtonView(model::CommandButton& button, const QFont& font, EventGuard& guard,
             PictureCache& pictures, QWidget* parent);
  void mirror(model::PropertyId id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool showsPicture() const { return button_.description().style == 1; }

  model::CommandButton& button_;
  PictureCache& pictures_;
};

}  // namespace window
