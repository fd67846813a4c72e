#pragma once

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QStaticText>
#include <functional>
#include <optional>
#include <vector>

#include "model/controls.h"
#include "window/controls/control_view.h"

class QPainter;

namespace window {

// A label: opaque, left-aligned plain text on the form's own surface, stacked below every
// other control and never taking focus. Its accessible name is its caption.
//
// It paints its caption itself, as Qt's label would, from a QStaticText laid out once per
// caption, over the background it fills itself. A new caption repaints only from the
// first character that changed; a new colour repaints only the tiles its glyphs cover;
// neither repaints what the opaque controls above the label hide. It stays a QLabel, whose
// text() the accessibility bridge reads.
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
  QRect changedSpan(const QString& before) const;
  // Runs `change` with Qt's own repaint of the whole label held back.
  void withoutWholeRepaint(const std::function<void()>& change);
  // Where the caption's glyphs put any ink, in tiles.
  const QRegion& ink();
  // The whole label as it looks now, drawn once for each look.
  const QImage& rendering();
  // Asks for a repaint of `area` less what the opaque controls above the label cover.
  void updateUncovered(const QRegion& area);

  model::Label& label_;
  QStaticText caption_;
  std::optional<QRegion> ink_;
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
