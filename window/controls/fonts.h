#pragma once

#include <QFont>
#include <QFontMetrics>
#include <string_view>
#include <utility>
#include <vector>

#include "model/description.h"
#include "model/text_metrics.h"

namespace window {

// Registers free faces of the same kind for the faces the description names, so that the
// window keeps asking for those faces and gets them wherever they are installed. The form
// window calls it before it sets any font; calling it again changes nothing.
void installFontSubstitutes();

// The description's font for a widget. The layout is in pixels at 96 dpi, so sizes are set
// in pixels at that density (8.25 pt -> 11 px) and text keeps its proportion to the
// controls on any screen. The character set is not needed: Qt renders Unicode text.
QFont toQFont(const model::FontDescription& font);

// AutoSize for labels drawn with QFont: the caption's advance width plus the 105 twips an
// empty caption takes, and the font's line height; both in twips.
class QtTextMetrics final : public model::TextMetrics {
 public:
  model::Size measure(const model::FontDescription& font, std::u16string_view text) const override;

 private:
  // Resolved once per font: a countdown measures its caption every second. The fonts are
  // the description's, which outlives the form and so these metrics.
  const QFontMetrics& metricsFor(const model::FontDescription& font) const;
  mutable std::vector<std::pair<const model::FontDescription*, QFontMetrics>> metrics_;
};

}  // namespace window
