// Labels: AutoSize through the font's metrics, no repaint for a caption that is already
// shown, pixels the same as Qt's own label draws, and repaints that cover every pixel that
// changes but not the whole label.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "core/texts.h"
#include "window/controls/units.h"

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

// The label as it is on screen, at one pixel per logical pixel.
QImage shown(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  widget->render(&image);
  return image;
}

// What Qt's own label draws with the same font, colours, size, wrapping and caption.
QImage drawnByQt(const QLabel& view) {
  QLabel reference;
  reference.setFont(view.font());
  reference.setPalette(view.palette());
  reference.setTextFormat(Qt::PlainText);
  reference.setAlignment(view.alignment());
  reference.setWordWrap(view.wordWrap());
  reference.setAutoFillBackground(true);
  reference.resize(view.size());
  reference.setText(view.text());
  return shown(&reference);
}

// Every pixel in which two pictures of one label differ.
QRegion differing(const QImage& before, const QImage& after) {
  QRegion pixels;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y)) pixels += QRect(x, y, 1, 1);
    }
  }
  return pixels;
}

struct Caption {
  const char* label;
  const char16_t* text;
};

// Each label's own texts, a wrapped one, the Czech letters, and the other message colour.
constexpr Caption kCaptions[] = {
    {"lbcas", u"14:05:12"},
    {"lbcas", u"Hodiny se zastavily, protože tento text je delší než řádek"},
    {"lbminut", u"00:00:07"},
    {"lbminut", u"23:59:59"},
    {"lbhotovo", u"Vajíčka jsou hotová!"},
    {"lbhotovo", u"Jídlo máme hotové!"},
};

TEST(Label, DrawsItsCaptionAsQtsLabelDoes) {
  Form1Window window;
  for (const Caption& caption : kCaptions) {
    auto* view = window.widget<QLabel>(caption.label);
    window.control<model::Label>(caption.label).Caption = caption.text;
    EXPECT_EQ(shown(view), drawnByQt(*view)) << caption.label << " " << view->text().toStdString();
  }
  // The message in its other colour.
  auto& lbhotovo = window.control<model::Label>("lbhotovo");
  lbhotovo.ForeColor = core::kRed;
  auto* message = window.widget<QLabel>("lbhotovo");
  EXPECT_EQ(shown(message), drawnByQt(*message));
  EXPECT_EQ(message->palette().color(QPalette::WindowText), window::toQColor(core::kRed));
}

struct Change {
  const char* label;
  const char16_t* before;
  const char16_t* after;
};

// Seconds, a minute turning over, a shorter and a longer caption, and one that wraps.
constexpr Change kChanges[] = {
    {"lbcas", u"14:05:12", u"14:05:13"},
    {"lbcas", u"14:05:59", u"14:06:00"},
    {"lbcas", u"9:59:59", u"10:00:00"},
    {"lbcas", u"14:05:12", u"Hodiny se zastavily, protože tento text je delší než řádek"},
    {"lbminut", u"00:01:00", u"00:00:59"},
    {"lbminut", u"00:00:01", u"00:00:00"},
};

TEST(Label, NewCaptionRepaintsEveryPixelThatChanges) {
  Form1Window window;
  window.show();
  for (const Change& change : kChanges) {
    auto& label = window.control<model::Label>(change.label);
    QWidget* view = window.widget(change.label);
    label.Caption = change.before;
    const QImage before = shown(view);  // before counting: a render paints the whole label
    PaintCounter paints(view);
    paints.reset();
    label.Caption = change.after;
    const QRegion painted = paints.painted();
    const QImage after = shown(view);
    ASSERT_EQ(before.size(), after.size()) << "AutoSize captions of one width";
    const QRegion missed = differing(before, after) - painted;
    EXPECT_TRUE(missed.isEmpty()) << change.label << ": a changed pixel not repainted at "
                                  << missed.boundingRect().x() << ", " << missed.boundingRect().y();
  }
  // A second repaints the clock's last digit, not the whole clock.
  QWidget* clock = window.widget("lbcas");
  window.control<model::Label>("lbcas").Caption = u"14:05:12";
  PaintCounter paints(clock);
  paints.reset();
  window.control<model::Label>("lbcas").Caption = u"14:05:13";
  EXPECT_LT(paints.painted().boundingRect().width(), clock->width() / 3);
}

// The pixels of `image` within `area`, the rest left blank.
QImage within(const QImage& image, const QRect& area) {
  QImage part(image.size(), image.format());
  part.fill(Qt::transparent);
  QPainter painter(&part);
  painter.drawImage(area.topLeft(), image.copy(area));
  return part;
}

TEST(Label, RepaintOfPartOfANewCaptionDrawsWhatAWholeOneDraws) {
  Form1Window window;
  for (const Change& change : kChanges) {
    auto& label = window.control<model::Label>(change.label);
    QWidget* view = window.widget(change.label);
    label.Caption = change.before;
    const QImage before = shown(view);
    label.Caption = change.after;
    // The first paint of a new caption, over part of the label, as a second's repaint is;
    // the whole label drawn afterwards is the reference.
    const QRect part = QRect(QPoint(0, 0), view->size())
                           .adjusted(view->width() * 2 / 3, 0, 0, 0)
                           .intersected(QRect(QPoint(0, 0), before.size()));
    QImage repainted = before;
    // The part lands where it lies in the label: the region's corner goes to the offset.
    view->render(&repainted, part.topLeft(), QRegion(part));
    const QImage whole = shown(view);
    EXPECT_EQ(within(repainted, part), within(whole, part))
        << change.label << ": " << view->property("text").toString().toStdString();
  }
}

TEST(Label, NewColourRepaintsTheGlyphsOnly) {
  Form1Window window;
  window.show();
  auto& lbhotovo = window.control<model::Label>("lbhotovo");
  lbhotovo.Visible = true;
  QWidget* view = window.widget("lbhotovo");
  const QImage green = shown(view);
  PaintCounter paints(view);
  paints.reset();
  paints.reset();  // the label's first paint on showing comes one turn of events later
  lbhotovo.ForeColor = core::kRed;
  const QRegion painted = paints.painted();
  EXPECT_TRUE((differing(green, shown(view)) - painted).isEmpty());
  int area = 0;
  for (const QRect& part : painted) area += part.width() * part.height();
  EXPECT_LT(area, view->width() * view->height() * 3 / 4) << "the ground between the glyphs stays";
}

}  // namespace
}  // namespace window_test
