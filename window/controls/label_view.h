#pragma once

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QStaticText>
#include <functional>
#include <optional>
#include <vector>

#include "model/controls.h"
#include "window/controls/caption_glyphs.h"
#include "window/controls/control_view.h"

class QPainter;

namespace window {

// A label: opaque, left-aligned plain text on the form's own surface, stacked below every
// other control and never taking focus. Its accessible name is its caption.
//
// It paints its caption itself, as Qt's label would, from text laid out once per caption
// (put together from pieces laid out before, where it can be: CaptionGlyphs), over the
// background it fills itself. A new caption repaints only from the first character that
// changed, and draws only the glyphs that reach that span; a new colour repaints only the
// tiles its glyphs cover; neither repaints what the opaque controls above the label hide.
class LabelView final : public QLabel, public ControlView {
 public:
  LabelView(model::Label& label, const QFont& font, QWidget* parent);
  void mirror(model::PropertyId id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showCaption();
  void applyForeColor();
  void applyGeometry();
  void layOut();
  // The part of the label that the caption's change from `before` to text() may touch.
  QRect changedSpan(const QString& before);
  // The advance of one character of the label's font, kept once asked: the font engine's
  // own lookup touches FreeType's tables on every call, and most labels show few
  // characters.
  qreal advance(QChar character);
  // Runs `change` with Qt's own repaint of the whole label held back.
  void withoutWholeRepaint(const std::function<void()>& change);
  // Draws the caption from the label's top left, in the painter's pen: all of it, or the
  // glyphs whose ink may reach into `within`.
  void drawCaption(QPainter& painter, std::optional<QRect> within = std::nullopt);
  // Where the caption's glyphs put any ink, in tiles.
  const QRegion& ink();
  // The whole label as it looks now, drawn once for each look.
  const QImage& rendering();
  // Asks for a repaint of `area` less what the opaque controls above the label cover.
  void updateUncovered(const QRegion& area);

  model::Label& label_;
  QStaticText caption_;
  CaptionGlyphs pieces_;
  // The caption laid out from pieces, when it can be: cheaper than a new QStaticText's
  // layout, which the clock's caption would need every second.
  std::optional<CaptionGlyphs::Line> line_;
  bool lineTried_ = false;  // since the caption was laid out
  std::optional<QRegion> ink_;
  std::vector<std::pair<char16_t, qreal>> advances_;
  qreal leastLeftBearing_ = 0;  // of the font's glyphs, at most 0
  qreal leastRightBearing_ = 0;
  qreal widestAdvance_ = 0;
  struct Look {
    QRgb text;
    QRgb ground;
    qreal ratio;
    bool operator==(const Look&) const = default;
  };
  struct Rendering {
    Look look;
    QImage image;
  };
  std::vector<Rendering> renderings_;  // of the caption laid out now
  bool drawnOnce_ = false;             // since the caption was laid out
};

}  // namespace window
