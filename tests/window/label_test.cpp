// Labels: AutoSize through the font's metrics, and no repaint for a caption that is
// already shown.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "tests/support/test_window.h"

namespace window_test {
namespace {

TEST(Label, AutoSizeWidensToTheCaptionInTheLabelsFont) {
  Form1Window window;
  auto& lbminut = window.control<model::Label>("lbminut");
  QWidget* widget = window.widget("lbminut");
  const QFontMetrics metrics(widget->font());
  int lastWidth = widget->width();
  for (const char16_t* caption : {u"0", u"00:00:07", u"23:59:59"}) {
    lbminut.Caption = caption;
    const QString text = QString::fromUtf16(caption);
    // The model's size and the widget's agree, and the text fits whole.
    EXPECT_EQ(widget->width() * 15, lbminut.width());
    EXPECT_EQ(widget->height() * 15, lbminut.height());
    EXPECT_GE(widget->width(), metrics.horizontalAdvance(text));
    EXPECT_GE(widget->height(), metrics.height());
    EXPECT_GE(widget->width(), lastWidth);
    lastWidth = widget->width();
  }
  // A label without AutoSize keeps its size.
  const QSize clock = window.widget("lbcas")->size();
  window.control<model::Label>("lbcas").Caption = u"23:59:59";
  EXPECT_EQ(window.widget("lbcas")->size(), clock);
}

TEST(Label, SameCaptionDoesNotRepaint) {
  Form1Window window;
  window.advance(100);  // the clock shows its first time
  PaintCounter clock(window.widget("lbcas"));
  clock.reset();

  // The clock ticks on within the same second, writing the same text.
  window.advance(600);
  EXPECT_EQ(clock.paints(), 0);

  // The next second does repaint: the counter sees paints at all.
  window.advance(400);
  EXPECT_GT(clock.paints(), 0);
}

}  // namespace
}  // namespace window_test
