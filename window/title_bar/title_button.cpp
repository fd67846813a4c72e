/*
 * Draws a title bar button without the style's push-button look: each paint reads the pressed and
 * hover state afresh, lays down the disc if either holds, then strokes the glyph over it.
 */
#include "window/title_bar/title_button.h"

#include <QPainter>
#include <QPainterPath>

namespace window {
namespace {

constexpr int kSize = 24;       // pixels, the round face's diameter
constexpr qreal kGlyph = 8;     // pixels, the glyph's width and height
constexpr qreal kStroke = 1.5;  // pixels: three device pixels at scale 2

}  // namespace

TitleButton::TitleButton(Glyph glyph, const QString& name, QWidget* parent)
    : QPushButton(parent), glyph_(glyph) {
  setAccessibleName(name);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kSize, kSize);
  // Makes Qt repaint on pointer enter and leave, which keeps the underMouse() test in paintEvent
  // current.
  setAttribute(Qt::WA_Hover);
}

void TitleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  if (isDown() || underMouse()) {
    QColor face = colours.color(QPalette::WindowText);
    face.setAlphaF(isDown() ? 0.25F : 0.12F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(QRectF(rect()));
  }
  // Taken in QRectF, the centre is (12, 12); QRect's integer center() would give (11, 11), off by
  // a pixel.
  const QPointF centre = QRectF(rect()).center();
  const qreal half = kGlyph / 2;
  QPainterPath glyph;
  switch (glyph_) {
    case Glyph::Close:
      glyph.moveTo(centre + QPointF(-half, -half));
      glyph.lineTo(centre + QPointF(half, half));
      glyph.moveTo(centre + QPointF(half, -half));
      glyph.lineTo(centre + QPointF(-half, half));
      break;
    case Glyph::Minimise:
      // Raised by half the stroke so its lower edge ends at the glyph box: centred on 15.25, it
      // covers 14.5 to 16.
      glyph.moveTo(centre + QPointF(-half, half - kStroke / 2));
      glyph.lineTo(centre + QPointF(half, half - kStroke / 2));
      break;
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colours.color(QPalette::WindowText), kStroke, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(glyph);
}

}  // namespace window
