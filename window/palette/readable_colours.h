#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace window {

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrastRatio(QColor a, QColor b);

// The colour a text of the program's own colour is drawn in on `face`, in `font`. On a light
// face, its own colour exactly. On a dark face (a dark scheme's) the colour is lightened, its
// hue and saturation kept, until it reads against the face: 3.5:1 for large text (18 points,
// or 14 bold), 5:1 for the rest, each half a step above what WCAG asks, so that a glyph's
// anti-aliased edges and a screen's gamma do not take it below. The form's own colour (what
// the logic compares and the traces print) is never changed.
QColor readableTextColour(QColor own, QColor face, const QFont& font);

// The scroll bars' box: drawn darker than its trough and outlined, which on a light face
// finds it; on a dark face a darker box goes under in the dark trough, so it is drawn light,
// at 3.5:1 against the trough, over the 3:1 WCAG asks of a control's parts.
struct ScrollBoxColours {
  QColor fill;
  QColor outline;
};
ScrollBoxColours scrollBoxColours(const QPalette& palette);

}  // namespace window
