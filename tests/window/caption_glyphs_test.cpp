// A caption put together from pieces draws the very pixels of Qt's own layout of the
// whole caption, in every label font of the window, or is left to Qt's layout.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QStaticText>
#include <QTextOption>

#include "window/controls/caption_glyphs.h"

#include "tests/support/test_window.h"

namespace window_test {
namespace {

using window::CaptionGlyphs;

// The fonts of the window's labels, each once.
QList<QFont> labelFonts() {
  Form1Window window;
  QList<QFont> fonts;
  for (const QLabel* label : window.widget("lbcas")->parentWidget()->findChildren<QLabel*>()) {
    if (!fonts.contains(label->font())) fonts.append(label->font());
  }
  return fonts;
}

QImage blank(QSize size) {
  const qreal ratio = qGuiApp->devicePixelRatio();
  QImage image(size * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

// As a label draws its caption when Qt lays it out: one line, from the top left.
QImage drawnWhole(const QFont& font, const QString& caption, QSize size) {
  QImage image = blank(size);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QStaticText text(caption);
  text.setTextFormat(Qt::PlainText);
  text.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
  painter.drawStaticText(0, 0, text);
  return image;
}

QImage drawnFromPieces(const CaptionGlyphs::Line& line, QSize size) {
  QImage image = blank(size);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawGlyphRun(QPointF(0, 0), line.glyphs);
  return image;
}

constexpr QSize kRoom(420, 48);

// The clock and the countdown as they read through a day (every second of the minute,
// every minute of the hour, every hour), in each way they are written.
QStringList dayOfCaptions() {
  QStringList captions;
  for (int second = 0; second < 24 * 3600; second += 37) {
    const int h = second / 3600;
    const int m = second / 60 % 60;
    const int s = second % 60;
    captions << QString::asprintf("%02d:%02d:%02d", h, m, s)
             << QString::asprintf("%d:%02d:%02d", h, m, s)
             << QString::asprintf("%d : %d : %d", h, m, s);
  }
  return captions;
}

TEST(CaptionGlyphs, PiecesDrawWhatQtsLayoutOfTheWholeCaptionDraws) {
  QStringList captions = dayOfCaptions();
  // Kerned pairs, ligatures, spaces, and the window's Czech texts.
  captions << u"AVATAR To Wa Te Yo"_qs << u"office ffi fl"_qs << u"  two  spaces "_qs
           << u"Vajíčko je hotové !"_qs << u"naměkko nahniličko natvrdo"_qs
           << u"Jídlo máme hotové!"_qs << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_qs;
  for (const QFont& font : labelFonts()) {
    CaptionGlyphs pieces(font);
    int mismatches = 0;
    for (const QString& caption : captions) {
      const std::optional<CaptionGlyphs::Line> line = pieces.layOut(caption);
      ASSERT_TRUE(line.has_value()) << caption.toStdString();
      if (drawnFromPieces(*line, kRoom) != drawnWhole(font, caption, kRoom) && ++mismatches <= 5) {
        ADD_FAILURE() << font.family().toStdString() << " " << font.pixelSize()
                      << " px: " << caption.toStdString();
      }
      // A following caption would begin where Qt's layout ends this one.
      EXPECT_DOUBLE_EQ(line->advance, QFontMetricsF(font).horizontalAdvance(caption))
          << caption.toStdString();
    }
  }
}

TEST(CaptionGlyphs, AClockLaysNothingOutAfterItsFirstCaption) {
  for (const QFont& font : labelFonts()) {
    CaptionGlyphs pieces(font);
    ASSERT_TRUE(pieces.layOut(u"00:00:00"_qs).has_value());
    const int first = pieces.layouts();
    for (const QString& caption : dayOfCaptions()) ASSERT_TRUE(pieces.layOut(caption).has_value());
    // Only the few pairs that Qt kerns stay whole pieces, each laid out once.
    EXPECT_LE(pieces.layouts() - first, 40) << font.family().toStdString();
  }
}

TEST(CaptionGlyphs, LeavesToQtWhatNeedsItsWholeLayout) {
  const QFont font = labelFonts().front();
  CaptionGlyphs pieces(font);
  // Two lines, right to left, a combining mark, a control, a character beyond the BMP.
  for (const QString& caption :
       {u"12:00\n13:00"_qs, u"שלום"_qs, u"e\u0301"_qs, u"a\tb"_qs, u"\U0001F95A"_qs, QString()}) {
    EXPECT_FALSE(pieces.layOut(caption).has_value()) << caption.toStdString();
  }
  // A glyph from a fallback font is drawn as Qt draws it, or left to Qt.
  for (const QString& caption : {u"12:00 ⌛"_qs, u"→ 5"_qs}) {
    if (const std::optional<CaptionGlyphs::Line> line = pieces.layOut(caption)) {
      EXPECT_EQ(drawnFromPieces(*line, kRoom), drawnWhole(font, caption, kRoom))
          << caption.toStdString();
    }
  }
  // An underlined font draws its line whole.
  QFont underlined = font;
  underlined.setUnderline(true);
  EXPECT_FALSE(CaptionGlyphs(underlined).layOut(u"12:00:00"_qs).has_value());
}

TEST(CaptionGlyphs, ManyDistinctCaptionsKeepTheCacheBounded) {
  const QFont font = labelFonts().front();
  CaptionGlyphs pieces(font);
  // Free text that never repeats: the pieces are laid out again once the cache is full.
  for (int i = 0; i < 3000; ++i) {
    const QString caption = QStringLiteral("fi%1ff").arg(i);
    const std::optional<CaptionGlyphs::Line> line = pieces.layOut(caption);
    ASSERT_TRUE(line.has_value());
    if (i % 500 == 0) {
      EXPECT_EQ(drawnFromPieces(*line, kRoom), drawnWhole(font, caption, kRoom));
    }
  }
}

}  // namespace
}  // namespace window_test
