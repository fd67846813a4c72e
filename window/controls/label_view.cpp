#include "window/controls/label_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <optional>

#include "window/controls/changed_tiles.h"
#include "window/controls/units.h"
#include "window/palette/readable_colours.h"

namespace window {
namespace {

// How far a pair of characters may lie closer than their advances say (kerning, glyphs at
// fractional positions), in pixels.
constexpr qreal kKerningSlack = 1;

// Glyphs are thin: finer tiles than a picture's leave out more of the ground between them.
// Coarser tiles would be fewer rectangles to paint and send, but the blink's message would
// then be more than a busy X server takes in at once, and the write would block and wake
// the window again.
constexpr int kGlyphTile = 4;

int commonPrefix(const QString& a, const QString& b) {
  const qsizetype shorter = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < shorter && a[i] == b[i]) ++i;
  // Never within a surrogate pair.
  if (i > 0 && i < shorter && a[i - 1].isHighSurrogate()) --i;
  return static_cast<int>(i);
}

}  // namespace

LabelView::LabelView(model::Label& label, const QFont& font, QWidget* parent)
    : QLabel(parent), label_(label) {
  setObjectName(toQString(label.name()));
  setFont(font);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label of fixed size breaks its caption at word boundaries; an AutoSize one is as
  // wide as its caption and keeps it on one line.
  setWordWrap(!label.description().autoSize);
  setAutoFillBackground(true);
  // The view fills its background itself, so nothing below it is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  applyGeometry();
  QLabel::setText(toQString(label.Caption.get()));
  layOut();
  // Without a colour of its own a label keeps the system's text colour.
  if (label.description().foreColor) applyForeColor();
  setVisible(label.Visible);
}

void LabelView::mirror(model::PropertyId id) {
  switch (id) {
    case model::PropertyId::Caption:
      showCaption();
      break;
    case model::PropertyId::Visible:
      setVisible(label_.Visible);
      break;
    case model::PropertyId::ForeColor:
      applyForeColor();
      break;
    case model::PropertyId::Geometry:
      applyGeometry();
      break;
    default:
      break;
  }
}

void LabelView::showCaption() {
  const QString before = text();
  const QString after = toQString(label_.Caption.get());
  if (after == before) return;
  withoutWholeRepaint([this, &after] { QLabel::setText(after); });
  layOut();
  updateUncovered(changedSpan(before));
}

void LabelView::applyForeColor() {
  QPalette colours = palette();
  const QColor colour =
      readableTextColour(toQColor(label_.ForeColor), colours.color(backgroundRole()), font());
  if (colours.color(QPalette::WindowText) == colour) return;
  colours.setColor(QPalette::WindowText, colour);
  const bool shown = isVisible();
  withoutWholeRepaint([this, &colours] { setPalette(colours); });
  // The glyphs are all that the new colour changes.
  if (shown) updateUncovered(ink());
}

void LabelView::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A face of another scheme may draw the label's own colour otherwise.
  if (event->type() == QEvent::PaletteChange && label_.description().foreColor) applyForeColor();
}

void LabelView::withoutWholeRepaint(const std::function<void()>& change) {
  // Qt's label repaints the whole of itself for a new text or palette, and has no way to
  // take either without. The view knows what changed and asks for that itself: a second's
  // digit or a blink's glyph tiles, not the whole clock or message. It stays a QLabel for
  // the accessibility bridge, so the flags are those Qt's updatesEnabled() reads, put back
  // as they were without the whole repaint that setUpdatesEnabled(true) asks for.
  if (!updatesEnabled()) {
    change();
    return;
  }
  setAttribute(Qt::WA_UpdatesDisabled, true);
  change();
  setAttribute(Qt::WA_UpdatesDisabled, false);
}

const QRegion& LabelView::ink() {
  if (!ink_) {
    const qreal ratio = devicePixelRatio();
    QImage blank(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::transparent);
    QImage written = blank;
    QPainter painter(&written);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawStaticText(0, 0, caption_);
    painter.end();
    ink_ = changedTiles(blank, written, kGlyphTile);
  }
  return *ink_;
}

void LabelView::applyGeometry() {
  const QRect place = pixelRect(label_);
  const bool resized = place.size() != size();
  // A fixed size also spares the form a layout request with every new caption.
  setFixedSize(place.size());
  move(place.topLeft());
  if (resized) layOut();
}

void LabelView::layOut() {
  caption_.setTextFormat(Qt::PlainText);
  caption_.setText(text());
  // A label that wraps breaks its lines at its width, as Qt's label does.
  caption_.setTextWidth(wordWrap() ? width() : -1);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
  caption_.setTextOption(option);
  // Laid out when first drawn: a caption under the controls above costs nothing.
  ink_.reset();
  renderings_.clear();
  drawnOnce_ = false;
}

QRect LabelView::changedSpan(const QString& before) const {
  const QString after = text();
  const QFontMetricsF metrics(font());
  // The characters' advances one by one, each from the font's cache: shaping the texts
  // again every second would cost more than the repaint it narrows. Kerning may set each
  // pair closer, or further apart, than their advances say.
  const auto reach = [&metrics](const QString& text, int count) -> std::optional<qreal> {
    qreal sum = 0;
    for (int i = 0; i < count; ++i) {
      if (text[i].isSurrogate()) return std::nullopt;
      sum += metrics.horizontalAdvance(text[i]);
    }
    return sum;
  };
  const int unchangedCount = commonPrefix(before, after);
  const std::optional<qreal> unchanged = reach(before, unchangedCount);
  const std::optional<qreal> beforeWidth = reach(before, static_cast<int>(before.size()));
  const std::optional<qreal> afterWidth = reach(after, static_cast<int>(after.size()));
  if (!unchanged || !beforeWidth || !afterWidth) return rect();
  const qreal widest = std::max(*beforeWidth + kKerningSlack * static_cast<qreal>(before.size()),
                                *afterWidth + kKerningSlack * static_cast<qreal>(after.size()));
  // Only a caption on one line keeps its unchanged start in place.
  const QLatin1Char newLine('\n');
  if (before.contains(newLine) || after.contains(newLine) || (wordWrap() && widest > width())) {
    return rect();
  }
  const qreal left = *unchanged - kKerningSlack * (unchangedCount + 1) +
                     std::min<qreal>(0, metrics.minLeftBearing());
  const qreal right = widest - std::min<qreal>(0, metrics.minRightBearing());
  return QRect(QPoint(static_cast<int>(std::floor(left)), 0),
               QPoint(static_cast<int>(std::ceil(right)), height() - 1)) &
         rect();
}

void LabelView::updateUncovered(const QRegion& area) {
  QRegion uncovered = area;
  bool above = false;
  for (QObject* child : parentWidget()->children()) {
    // Siblings are stacked in the order of the parent's children, the last on top.
    if (child == this) {
      above = true;
      continue;
    }
    auto* sibling = qobject_cast<QWidget*>(child);
    if (!above || sibling == nullptr || sibling->isHidden() || sibling->isWindow()) continue;
    if (sibling->autoFillBackground() || sibling->testAttribute(Qt::WA_OpaquePaintEvent)) {
      uncovered -= sibling->geometry().translated(-pos());
    }
  }
  if (!uncovered.isEmpty()) update(uncovered);
}

const QImage& LabelView::rendering() {
  const qreal ratio = devicePixelRatio();
  const Look look{palette().color(foregroundRole()).rgba(),
                  palette().color(backgroundRole()).rgba(), ratio};
  for (const Rendering& kept : renderings_) {
    if (kept.look == look) return kept.image;
  }
  // A blink alternates two colours; a third look is a new state of the label.
  if (renderings_.size() >= 2) renderings_.erase(renderings_.begin());
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  painter.fillRect(rect(), palette().brush(backgroundRole()));
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawStaticText(0, 0, caption_);
  painter.end();
  renderings_.push_back({look, std::move(image)});
  return renderings_.back().image;
}

void LabelView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A new caption is mostly drawn once, where it changed: straight onto the window.
  if (!drawnOnce_) {
    drawnOnce_ = true;
    for (const QRect& part : event->region()) {
      painter.fillRect(part, palette().brush(backgroundRole()));
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(0, 0, caption_);
    return;
  }
  // Drawn again (a blink's new colour), the label is drawn whole once for each look and
  // copied a rectangle at a time: glyphs drawn under a clip of many rectangles are blended
  // span by span, at ten times the cost.
  const QImage& image = rendering();
  const qreal ratio = image.devicePixelRatio();
  for (const QRect& part : event->region()) {
    painter.drawImage(part, image,
                      QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

}  // namespace window
