// The window's own title bar, for a compositor that draws none: the form keeps its client
// area below it, its buttons are named push buttons that close and minimise the window,
// and their glyphs are drawn at the screen's density. On the offscreen platform; the real
// compositors are in tests/desktop/scenes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPainter>
#include <QTest>

#include "core/form1.h"
#include "core/form1_description.h"
#include "tests/support/test_window.h"
#include "window/title_bar/title_bar.h"
#include "window/title_bar/title_button.h"
#include "window/title_bar/titled_window.h"

namespace window_test {
namespace {

constexpr int kBar = window::TitleBar::kHeight;

// The timer's window loaded and shown below its own title bar.
class TitledForm : public testing::Test {
 protected:
  TitledForm()
      : window_(core::form1Description()), form1_(window_.form(), window_.runtime().clock()) {
    window_.runtime().load();
    window_.runtime().addOwnTitleBar();
    window_.runtime().show();
    frame().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame()));
  }

  QWidget& frame() { return window_.runtime().topLevel(); }
  window::FormWindow& form() { return window_.window(); }
  window::TitleBar& bar() { return dynamic_cast<window::TitledWindow&>(frame()).titleBar(); }

  TestWindow window_;
  core::Form1 form1_;
};

TEST_F(TitledForm, KeepsTheClientAreaAndEveryControlBelowTheBar) {
  ASSERT_TRUE(frame().isWindow());
  EXPECT_FALSE(form().isWindow());
  EXPECT_EQ(form().parentWidget(), &frame());
  EXPECT_EQ(form().geometry(), QRect(0, kBar, 605, 387));
  EXPECT_EQ(frame().minimumSize(), QSize(605, kBar + 387)) << "a fixed size";
  EXPECT_EQ(frame().maximumSize(), frame().minimumSize());
  EXPECT_EQ(bar().geometry(), QRect(0, 0, 605, kBar));
  EXPECT_EQ(frame().windowTitle(), form().windowTitle());
  EXPECT_TRUE(frame().windowTitle().startsWith(u"minutka pro"));
  EXPECT_FALSE(frame().windowIcon().isNull());

  for (const auto& control : core::form1Description().controls) {
    if (control.kind == model::Kind::Timer) continue;
    SCOPED_TRACE(control.name);
    QWidget* widget = window_.widget(control.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &form());
    EXPECT_EQ(widget->geometry().topLeft(), QPoint(control.left / 15, control.top / 15));
  }
  // The bar takes no focus: the first egg button still has it.
  EXPECT_EQ(window_.focusedName(), "cb3");
}

TEST_F(TitledForm, ScreenReadersFindOneFrameAndNamedPushButtons) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&frame());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), frame().windowTitle());
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(&form());
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->role(), QAccessible::Client) << "not a second window inside the first";

  struct Expected {
    window::TitleButton* button;
    const char* name;
  };
  for (const Expected expected : {Expected{bar().closeButton(), "Zavřít"},
                                  Expected{bar().minimiseButton(), "Minimalizovat"}}) {
    SCOPED_TRACE(expected.name);
    ASSERT_NE(expected.button, nullptr);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(expected.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(expected.name));
    EXPECT_EQ(expected.button->focusPolicy(), Qt::NoFocus);
  }
}

TEST_F(TitledForm, CloseButtonClosesTheWindow) {
  QTest::mouseClick(bar().closeButton(), Qt::LeftButton);
  EXPECT_FALSE(frame().isVisible());
}

TEST_F(TitledForm, MinimiseButtonMinimisesTheWindow) {
  QTest::mouseClick(bar().minimiseButton(), Qt::LeftButton);
  EXPECT_TRUE(frame().windowState() & Qt::WindowMinimized);
}

TEST_F(TitledForm, ShowsTheCaptionAndTheButtonsAtTheRightEnd) {
  const QImage image = bar().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto dark = [&image](QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) ++count;
      }
    }
    return count;
  };
  EXPECT_GE(dark({150, 0, 300, kBar - 1}), 50) << "the caption in the middle";
  EXPECT_EQ(dark({0, 0, 150, kBar - 1}), 0) << "nothing at the left end";
  const QRect close = bar().closeButton()->geometry();
  const QRect minimise = bar().minimiseButton()->geometry();
  EXPECT_EQ(close.right(), 605 - 1 - 3);
  EXPECT_LT(minimise.right(), close.left());
  EXPECT_GE(dark(close), 8);
  EXPECT_GE(dark(minimise), 5);
}

// A glyph drawn twice as large where the screen has twice the density: the scale-2
// picture is not the scale-1 picture with each pixel doubled, and its strokes keep a solid
// core along their whole length.
TEST(TitleButton, DrawsItsGlyphAtTheScreensDensity) {
  window::TitleButton button(window::TitleButton::Glyph::Close, QStringLiteral("Zavřít"), nullptr);
  const QSize size = button.size();
  const auto render = [&button, size](int scale) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    button.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
  };
  const QImage single = render(1);
  const QImage twice = render(2);
  EXPECT_NE(twice, single.scaled(size * 2).convertToFormat(QImage::Format_RGB32))
      << "a doubled bitmap";
  const QPoint centre(size.width(), size.height());  // in device pixels at scale 2
  for (int step = -7; step <= 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_LT(qGray(twice.pixel(centre + QPoint(step, step))), 64);
    EXPECT_LT(qGray(twice.pixel(centre + QPoint(step, -step))), 64);
  }
  EXPECT_GT(qGray(twice.pixel(centre + QPoint(4, -1) * 2)), 192) << "between the strokes";
}

}  // namespace
}  // namespace window_test
