// The window on screen against its description table: every control's place, font, text,
// colour and state, the window itself, stacking and the stand-in fonts.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/form1_description.h"
#include "tests/support/test_window.h"
#include "window/controls/units.h"

namespace model {
// Names the control when a case fails.
static void PrintTo(const ControlDescription& control, std::ostream* out) {
  *out << control.name;
}
}  // namespace model

namespace window_test {
namespace {

using model::ControlDescription;
using model::Kind;

std::vector<ControlDescription> shownControls() {
  std::vector<ControlDescription> controls;
  for (const auto& control : core::form1Description().controls) {
    if (control.kind != Kind::Timer) controls.push_back(control);
  }
  return controls;
}

const model::FontDescription& fontOf(const ControlDescription& control) {
  return control.font != nullptr ? *control.font : *core::form1Description().font;
}

class ControlLayout : public testing::TestWithParam<ControlDescription> {
 protected:
  Form1Window window;
};

TEST_P(ControlLayout, MatchesItsDescription) {
  const ControlDescription& expected = GetParam();
  QWidget* widget = window.widget(expected.name);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), &window.window());

  // Place and size: twips / 15, left and top from the client area's corner. An AutoSize
  // label keeps its size until its caption is set.
  EXPECT_EQ(widget->geometry(), QRect(expected.left / 15, expected.top / 15, expected.width / 15,
                                      expected.height / 15));

  // Design-time visibility; Load leaves it as it is.
  EXPECT_EQ(!widget->isHidden(), expected.visible);
  EXPECT_TRUE(widget->isEnabled());

  if (expected.kind == Kind::Label || expected.kind == Kind::CommandButton) {
    const model::FontDescription& font = fontOf(expected);
    EXPECT_EQ(widget->font().family(), window::toQString(font.face));
    EXPECT_EQ(widget->font().pixelSize(), std::lround(font.pointSize * 96 / 72));
    EXPECT_EQ(widget->font().weight(), font.weight);
  }

  switch (expected.kind) {
    case Kind::Label: {
      auto* label = dynamic_cast<QLabel*>(widget);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), window::toQString(expected.caption));
      EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
      EXPECT_TRUE(label->autoFillBackground()) << "labels are opaque";
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
      const QColor text = label->palette().color(QPalette::WindowText);
      if (expected.foreColor) {
        EXPECT_EQ(text, window::toQColor(*expected.foreColor));
      } else {
        EXPECT_EQ(text, window.window().palette().color(QPalette::WindowText));
      }
      break;
    }
    case Kind::CommandButton: {
      auto* button = dynamic_cast<QPushButton*>(widget);
      ASSERT_NE(button, nullptr);
      // A picture button shows no caption.
      EXPECT_EQ(button->text(), expected.style == 1 ? QString() : window::toQString(expected.caption));
      break;
    }
    case Kind::VScrollBar: {
      auto* bar = dynamic_cast<QScrollBar*>(widget);
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->orientation(), Qt::Vertical);
      EXPECT_EQ(bar->maximum() - bar->minimum(), std::abs(expected.min - expected.max));
      // Value 0 puts the box at the bottom end.
      EXPECT_EQ(bar->value(), bar->maximum());
      break;
    }
    default:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Form1, ControlLayout, testing::ValuesIn(shownControls()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WindowLayout, HasItsCaptionFixedClientSizeAndIcon) {
  Form1Window window;
  QWidget& form = window.window();
  EXPECT_TRUE(form.isWindow());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("minutka pro vaření vajíček i jiných pokrmů"));
  EXPECT_EQ(form.size(), QSize(605, 387));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size";
  const QList<QSize> iconSizes = form.windowIcon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_FALSE(iconSizes.contains(QSize(64, 64))) << "only for a screen of twice the density";
  // Timers have no widget.
  EXPECT_EQ(window.widget("Timer1"), nullptr);
}

TEST(WindowLayout, LabelsLieBelowEveryOtherControl) {
  Form1Window window;
  // Children are listed bottom to top.
  const QObjectList& children = window.window().children();
  std::ptrdiff_t highestLabel = -1, lowestOther = children.size();
  for (std::ptrdiff_t i = 0; i < children.size(); ++i) {
    if (qobject_cast<QLabel*>(children[i]) != nullptr) {
      highestLabel = std::max(highestLabel, i);
    } else if (children[i]->isWidgetType()) {
      lowestOther = std::min(lowestOther, i);
    }
  }
  EXPECT_LT(highestLabel, lowestOther);

  // Shown, the chick covers the clock and the countdown text.
  window.control<model::PictureBox>("pbkure").Visible = true;
  for (const char* covered : {"lbcas", "lbminut"}) {
    const QPoint inside = window.widget(covered)->geometry().topLeft() + QPoint(3, 3);
    EXPECT_EQ(window.window().childAt(inside), window.widget("pbkure")) << covered;
  }
}

// The stand-ins are the faces installed with the program, and they hold every letter of
// the window's Czech texts.
TEST(WindowLayout, StandInFontsCarryTheCzechTexts) {
  Form1Window window;
  struct Case {
    const char* label;
    const char* family;
  };
  for (const Case& c : {Case{"lb7", "Liberation Sans"}, Case{"lbcas", "Liberation Sans"},
                        Case{"lbhotovo", "Comic Neue"}}) {
    EXPECT_EQ(QFontInfo(window.widget(c.label)->font()).family(), QString::fromUtf8(c.family))
        << c.label;
  }
  EXPECT_EQ(QFontInfo(window.widget("cbstart")->font()).family(),
            QStringLiteral("Liberation Sans"));

  const QFontMetrics comic(window.widget("lbhotovo")->font());
  const QFontMetrics sans(window.widget("lb7")->font());
  for (const QString& text :
       {QStringLiteral("Vajíčka jsou hotová!"), QStringLiteral("Jídlo máme hotové!")}) {
    for (char32_t letter : text.toUcs4())
      EXPECT_TRUE(comic.inFontUcs4(letter)) << text.toStdString();
  }
  for (const QString& text :
       {QStringLiteral("naměkko"), QStringLiteral("na hniličku"), QStringLiteral("natvrdo")}) {
    for (char32_t letter : text.toUcs4())
      EXPECT_TRUE(sans.inFontUcs4(letter)) << text.toStdString();
  }
}

// Each text fits its label whole, on one line: the design-time captions in their design
// sizes, and the completion messages once the countdown sets them.
TEST(WindowLayout, CzechTextsShowUnclipped) {
  Form1Window window;
  auto fits = [&](const char* name) {
    auto* label = window.widget<QLabel>(name);
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.boundingRect(label->text());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << name;
    EXPECT_LE(ink.right(), label->width()) << name;
    EXPECT_LE(metrics.height(), label->height()) << name;
  };
  for (const char* name : {"lb3", "lb7", "lb10", "hodin", "minuty", "sekund", "lbhotovo"})
    fits(name);

  window.click("cbstart");
  EXPECT_EQ(window.widget<QLabel>("lbhotovo")->text(), QStringLiteral("Jídlo máme hotové!"));
  fits("lbhotovo");
  window.click("cbstop");
  window.click("cb10");
  EXPECT_EQ(window.widget<QLabel>("lbhotovo")->text(), QStringLiteral("Vajíčka jsou hotová!"));
  fits("lbhotovo");
}

}  // namespace
}  // namespace window_test
