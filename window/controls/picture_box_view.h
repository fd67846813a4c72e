#pragma once

#include <QRegion>
#include <QWidget>
#include <vector>

#include "model/controls.h"
#include "window/controls/control_view.h"
#include "window/pictures/picture_cache.h"

namespace window {

// A picture box: its picture unscaled from the top-left corner (on a screen of twice the
// density, its sibling drawn at twice the resolution), clipped at its edges, on an opaque
// background. It has no keyboard function and takes no focus. A new picture repaints only
// the tiles in which it differs from the one shown (a blink changes the shell's colour).
class PictureBoxView final : public QWidget, public ControlView {
 public:
  PictureBoxView(model::PictureBox& box, PictureCache& pictures, QWidget* parent);
  void mirror(model::PropertyId id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the pictures `from` and `to` differ, as drawn at the box's ratio.
  const QRegion& changeBetween(const model::PictureRef& from, const model::PictureRef& to);

  struct Change {
    model::PictureRef from;  // held, so that no other picture can take its address
    model::PictureRef to;
    qreal ratio;
    QRegion tiles;
  };
  model::PictureBox& box_;
  PictureCache& pictures_;
  model::PictureRef shown_;  // the picture the last repaint was asked for
  std::vector<Change> changes_;
};

}  // namespace window
