#include "window/controls/button_view.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPen>

#include "window/controls/units.h"

namespace window {
namespace {

constexpr int kBevel = 2;  // pixels of frame around the picture

}  // namespace

ButtonView::ButtonView(model::CommandButton& button, const QFont& font, EventGuard& guard,
                       PictureCache& pictures, QWidget* parent)
    : QPushButton(parent), button_(button), pictures_(pictures) {
  setObjectName(toQString(button.name()));
  setFont(font);
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(pixelRect(button));
  if (!showsPicture()) setText(toQString(button.description().caption));
  setVisible(button.Visible);
  connect(this, &QPushButton::clicked, this,
          [this, &guard] { guard.run([this] { button_.activate(); }); });
}

void ButtonView::mirror(model::PropertyId id) {
  switch (id) {
    case model::PropertyId::Visible:
      setVisible(button_.Visible);
      break;
    case model::PropertyId::Picture:
      if (showsPicture()) update();
      break;
    default:
      break;
  }
}

void ButtonView::paintEvent(QPaintEvent* event) {
  if (!showsPicture()) {
    QPushButton::paintEvent(event);
    return;
  }
  // The picture covers the whole face, so only the frame is drawn around it: a style's
  // bevel would be painted and then painted over.
  QPainter painter(this);
  const QRect face = rect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
  const QPixmap& picture = pictures_.pixmap(button_.Picture.get(), devicePixelRatio());
  if (picture.isNull()) {
    painter.fillRect(face, palette().button());
  } else {
    // A pressed face moves one pixel down and right.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    const QSize size = picture.deviceIndependentSize().toSize();
    const QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.save();
    painter.setClipRect(face);
    painter.drawPixmap(topLeft + shift, picture);
    painter.restore();
  }
  qDrawShadePanel(&painter, rect(), palette(), isDown(), kBevel);
  if (hasFocus()) {
    // A dotted frame inverting what lies below, so it shows on any picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(face.adjusted(2, 2, -3, -3));
  }
}

}  // namespace window
