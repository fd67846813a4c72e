#include "window/controls/picture_box_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "window/controls/changed_tiles.h"
#include "window/controls/units.h"

namespace window {

PictureBoxView::PictureBoxView(model::PictureBox& box, PictureCache& pictures, QWidget* parent)
    : QWidget(parent), box_(box), pictures_(pictures), shown_(box.Picture.get()) {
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
    case model::PropertyId::Picture: {
      model::PictureRef next = box_.Picture.get();
      // A hidden box paints nothing now, and shows whatever it holds when shown.
      if (!isHidden() && shown_ && next) {
        update(changeBetween(shown_, next));
      } else {
        update();
      }
      shown_ = std::move(next);
      break;
    }
    default:
      break;
  }
}

const QRegion& PictureBoxView::changeBetween(const model::PictureRef& from,
                                             const model::PictureRef& to) {
  const qreal ratio = devicePixelRatio();
  for (const Change& change : changes_) {
    if (change.from == from && change.to == to && qFuzzyCompare(change.ratio, ratio)) {
      return change.tiles;
    }
  }
  const QRegion tiles =
      changedTiles(pictures_.pixmap(from, ratio).toImage(), pictures_.pixmap(to, ratio).toImage());
  changes_.push_back({from, to, ratio, tiles & rect()});
  return changes_.back().tiles;
}

void PictureBoxView::paintEvent(QPaintEvent* event) {
  // The cache decodes a picture at its first paint. For a box still hidden, that is the
  // form window's drawing of it off screen as the first countdown starts, so its first
  // showing costs no decoding.
  const QPixmap& picture = pictures_.pixmap(box_.Picture.get(), devicePixelRatio());
  if (picture.isNull()) return;
  QPainter painter(this);
  // Rectangle by rectangle: one draw clipped to a region of many is blended span by span,
  // and Qt hands a large one to its worker threads, waking them at every blink.
  const qreal ratio = picture.devicePixelRatio();
  for (const QRect& part : event->region()) {
    painter.drawPixmap(part.topLeft(), picture,
                       QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

}  // namespace window
