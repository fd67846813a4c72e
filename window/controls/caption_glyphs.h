#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace window {

// Lays out a caption of one line from pieces laid out before. Qt shapes each character,
// and each pair of neighbours, once; a caption is then its pieces side by side, split
// between every two characters that Qt sets as they stand alone (no kerning, no ligature),
// and kept whole across the pairs it sets otherwise. A clock's caption, new every second,
// is then drawn without shaping it again, in the very pixels Qt's own layout gives.
class CaptionGlyphs {
 public:
  explicit CaptionGlyphs(const QFont& font);

  struct Line {
    QGlyphRun glyphs;  // from the caption's top left, on its baseline
    qreal advance;     // where a following character would begin
  };
  // Nothing for a caption that needs Qt's whole layout: more than one line, a script that
  // joins or reorders its letters, marks, controls, or a glyph from a fallback font.
  std::optional<Line> layOut(const QString& caption);

  // How many times Qt laid text out for the pieces so far.
  int layouts() const { return layouts_; }

 private:
  struct Piece {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal advance = 0;
    bool usable = false;
  };
  // Kept by value (the lists are shared): the cache may grow, or be emptied, while a piece
  // is in use.
  Piece piece(const QString& text);
  Piece letter(QChar character);
  Piece laidOut(const QString& text);
  // Whether Qt sets `left` and `right` side by side as each alone.
  bool apart(QChar left, QChar right);
  // Learns at once, from one layout of every pair side by side, which pairs of a number's
  // characters Qt sets apart: a clock's next seconds bring new pairs for a whole minute.
  void learnNumbers(const QString& caption);

  QFont font_;
  bool decorated_;  // underlined, struck out or spaced: lines and spacing span the pieces
  std::vector<std::pair<char16_t, Piece>> letters_;  // the pieces of one character
  QHash<QString, Piece> pieces_;                     // of more than one
  QHash<quint32, bool> apart_;
  bool numbersLearnt_ = false;
  int layouts_ = 0;
};

}  // namespace window
