#include "window/controls/caption_glyphs.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

namespace window {
namespace {

// Captions that change all the time show few distinct pieces; one that never repeats
// itself (free text) must not make the cache grow without end.
constexpr qsizetype kMostPieces = 512;

// A number's characters: the digits and a few separators. More would make the row of all
// their pairs long.
constexpr qsizetype kMostNumberCharacters = 16;

// Characters that Qt sets left to right, shaped by the font alone (its kerning and
// ligatures, which the pairs show) rather than by a script's rules: Latin letters, digits,
// punctuation and spaces. Anything else goes through Qt's whole layout.
bool simple(QChar character) {
  switch (character.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
      return false;
    default:
      break;
  }
  const QChar::Script script = character.script();
  if (script != QChar::Script_Latin && script != QChar::Script_Common) return false;
  switch (character.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
      return true;
    default:
      return false;
  }
}

}  // namespace

CaptionGlyphs::CaptionGlyphs(const QFont& font)
    : font_(font),
      decorated_(font.underline() || font.overline() || font.strikeOut() ||
                 font.letterSpacing() != 0 || font.wordSpacing() != 0) {}

CaptionGlyphs::Piece CaptionGlyphs::laidOut(const QString& text) {
  ++layouts_;
  // As a label lays out its caption: one line, from the left, no wrapping.
  QTextLayout layout(text, font_);
  layout.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  Piece result;
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // More than one run: a character came from a fallback font.
  if (runs.size() == 1 && layout.lineCount() == 1) {
    result.font = runs.front().rawFont();
    result.glyphs = runs.front().glyphIndexes();
    result.positions = runs.front().positions();
    result.advance = line.horizontalAdvance();
    result.usable = true;
  }
  return result;
}

CaptionGlyphs::Piece CaptionGlyphs::letter(QChar character) {
  for (const auto& [known, laid] : letters_) {
    if (known == character.unicode()) return laid;
  }
  if (letters_.size() >= kMostPieces) letters_.clear();
  Piece result = laidOut(QString(character));
  letters_.emplace_back(character.unicode(), result);
  return result;
}

CaptionGlyphs::Piece CaptionGlyphs::piece(const QString& text) {
  if (const auto known = pieces_.constFind(text); known != pieces_.constEnd()) return *known;
  if (pieces_.size() >= kMostPieces) {
    pieces_.clear();
    apart_.clear();
  }
  Piece result = laidOut(text);
  pieces_.insert(text, result);
  return result;
}

bool CaptionGlyphs::apart(QChar left, QChar right) {
  const quint32 key = (quint32{left.unicode()} << 16) | right.unicode();
  if (const auto known = apart_.constFind(key); known != apart_.constEnd()) return *known;
  const Piece alone = letter(left);
  const Piece next = letter(right);
  const Piece pair = piece(QString(left) + right);
  const bool result = alone.usable && next.usable && pair.usable && alone.glyphs.size() == 1 &&
                      next.glyphs.size() == 1 && pair.glyphs.size() == 2 &&
                      pair.font == alone.font && next.font == alone.font &&
                      pair.glyphs[0] == alone.glyphs[0] && pair.glyphs[1] == next.glyphs[0] &&
                      pair.positions[0] == alone.positions[0] &&
                      pair.positions[1] == next.positions[0] + QPointF(alone.advance, 0);
  apart_.insert(key, result);
  return result;
}

void CaptionGlyphs::learnNumbers(const QString& caption) {
  numbersLearnt_ = true;
  QString alphabet = QStringLiteral("0123456789");
  for (QChar character : caption) {
    if (!alphabet.contains(character)) alphabet.append(character);
  }
  if (alphabet.size() > kMostNumberCharacters) return;
  // Every ordered pair once, at an even place: "000102…".
  QString pairs;
  pairs.reserve(alphabet.size() * alphabet.size() * 2);
  for (QChar left : alphabet) {
    for (QChar right : alphabet) pairs.append(left).append(right);
  }
  const Piece all = laidOut(pairs);
  // A ligature or a fallback glyph: the pairs are asked one by one.
  if (!all.usable || all.glyphs.size() != pairs.size()) return;
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    const Piece left = letter(pairs[i]);
    const Piece right = letter(pairs[i + 1]);
    const bool result = left.usable && right.usable && left.glyphs.size() == 1 &&
                        right.glyphs.size() == 1 && left.font == all.font &&
                        right.font == all.font && all.glyphs[i] == left.glyphs[0] &&
                        all.glyphs[i + 1] == right.glyphs[0] &&
                        all.positions[i + 1] - all.positions[i] ==
                            right.positions[0] - left.positions[0] + QPointF(left.advance, 0);
    apart_.insert((quint32{pairs[i].unicode()} << 16) | pairs[i + 1].unicode(), result);
  }
}

std::optional<CaptionGlyphs::Line> CaptionGlyphs::layOut(const QString& caption) {
  if (decorated_ || caption.isEmpty()) return std::nullopt;
  bool number = false;
  for (QChar character : caption) {
    if (!simple(character)) return std::nullopt;
    number = number || character.isDigit();
  }
  if (number && !numbersLearnt_) learnNumbers(caption);
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(caption.size());
  positions.reserve(caption.size());
  std::optional<QRawFont> font;
  qreal x = 0;
  qsizetype start = 0;
  for (qsizetype end = 1; end <= caption.size(); ++end) {
    if (end < caption.size() && !apart(caption[end - 1], caption[end])) continue;
    const Piece laid =
        end - start == 1 ? letter(caption[start]) : piece(caption.mid(start, end - start));
    if (!laid.usable) return std::nullopt;
    if (!font) font = laid.font;
    if (laid.font != *font) return std::nullopt;
    glyphs.append(laid.glyphs);
    for (const QPointF& position : laid.positions) positions.append(position + QPointF(x, 0));
    x += laid.advance;
    start = end;
  }
  Line line{QGlyphRun(), x};
  line.glyphs.setRawFont(*font);
  line.glyphs.setGlyphIndexes(glyphs);
  line.glyphs.setPositions(positions);
  return line;
}

}  // namespace window
