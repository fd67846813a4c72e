#pragma once

#include <QWidget>

#include "model/controls.h"
#include "window/controls/control_view.h"
#include "window/pictures/picture_cache.h"

namespace window {

// A picture box: its picture unscaled from the top-left corner (on a screen of twice the
// density, its sibling drawn at twice the resolution), clipped at its edges, on an opaque
// background. It has no keyboard function and takes no focus.
class PictureBoxView final : public QWidget, public ControlView {
 public:
  PictureBoxView(model::PictureBox& box, PictureCache& pictures, QWidget* parent);
  void mirror(model::PropertyId id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  model::PictureBox& box_;
  PictureCache& pictures_;
};

}  // namespace window
