#include "window/controls/picture_box_view.h"

#include <QPainter>

#include "window/controls/units.h"

namespace window {

PictureBoxView::PictureBoxView(model::PictureBox& box, PictureCache& pictures, QWidget* parent)
    : QWidget(parent), box_(box), pictures_(pictures) {
  setObjectName(toQString(box.name()));
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(pixelRect(box));
  setVisible(box.Visible);
}

void PictureBoxView::mirror(model::PropertyId id) {
  switch (id) {
    case model::PropertyId::Visible:
      setVisible(box_.Visible);
      break;
    case model::PropertyId::Picture:
      update();
      break;
    default:
      break;
  }
}

void PictureBoxView::paintEvent(QPaintEvent*) {
  // The cache decodes a picture at its first paint. For a box still hidden, that is the
  // form window's drawing of it off screen as the first countdown starts, so its first
  // showing costs no decoding.
  const QPixmap& picture = pictures_.pixmap(box_.Picture.get(), devicePixelRatio());
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture);
}

}  // namespace window
