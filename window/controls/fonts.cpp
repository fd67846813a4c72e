#include "window/controls/fonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

#include "window/controls/units.h"

namespace window {
namespace {

struct Substitute {
  std::string_view face;
  std::string_view standIns[2];  // in order of preference
};

// Liberation Sans and Comic Neue come with the project's packages; DejaVu Sans is on nearly
// every desktop. All three carry the Czech letters.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
};

constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

void installFontSubstitutes() {
  for (const Substitute& substitute : kSubstitutes) {
    QStringList standIns;
    for (std::string_view face : substitute.standIns) standIns.append(toQString(face));
    QFont::insertSubstitutions(toQString(substitute.face), standIns);
  }
}

QFont toQFont(const model::FontDescription& font) {
  QFont result(toQString(font.face));
  // Qt takes whole pixels only: 10 pt is 13.33 px and becomes 13.
  result.setPixelSize(static_cast<int>(std::lround(font.pointSize * kPixelsPerPoint)));
  result.setWeight(static_cast<QFont::Weight>(font.weight));
  return result;
}

model::Size QtTextMetrics::measure(const model::FontDescription& font,
                                   std::u16string_view text) const {
  const QFontMetrics& metrics = metricsFor(font);
  // The height is one line's, whatever the text.
  return {model::kEmptyCaptionWidth + toTwips(metrics.horizontalAdvance(toQString(text))),
          toTwips(metrics.height())};
}

const QFontMetrics& QtTextMetrics::metricsFor(const model::FontDescription& font) const {
  for (const auto& [description, metrics] : metrics_) {
    // Matched by address: equal descriptions stored apart get an entry each.
    if (description == &font) return metrics;
  }
  // Growing the vector may move its elements, so a returned reference holds only until the next
  // new font; measure() is done with it by then.
  return metrics_.emplace_back(&font, QFontMetrics(toQFont(font))).second;
}

}  // namespace window
