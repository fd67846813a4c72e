// Scroll bars under real mouse and key events: Min at the top, steps of one from arrows,
// trough and keys, one Change for a drag, on release.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <map>

#include "core/form1_description.h"
#include "tests/support/test_window.h"

namespace window_test {
namespace {

// The window without the timer's handlers: each scroll bar's Change only counts.
class ScrollBarTest : public testing::Test {
 public:
  ScrollBarTest() : window(core::form1Description()) {
    for (const char* name : {"vsh", "vsm", "vss"}) {
      window.form().get<model::VScrollBar>(name).on(model::Event::Change,
                                                    [this, name] { ++changes[name]; });
    }
    window.show();
  }

  QScrollBar* bar(const std::string& name) { return window.widget<QScrollBar>(name); }
  std::int16_t value(const std::string& name) {
    return window.form().get<model::VScrollBar>(name).Value;
  }

  // Where a part of the bar is, from the style that draws it, in window coordinates.
  QPoint centreOf(const std::string& name, QStyle::SubControl part) {
    QScrollBar* widget = bar(name);
    QStyleOptionSlider option;
    option.initFrom(widget);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = widget->minimum();
    option.maximum = widget->maximum();
    option.sliderPosition = widget->sliderPosition();
    option.sliderValue = widget->value();
    option.singleStep = widget->singleStep();
    option.pageStep = widget->pageStep();
    const QRect rect = widget->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, widget);
    return widget->mapTo(&window.window(), rect.center());
  }

  void press(QPoint at) {
    QTest::mousePress(window.window().windowHandle(), Qt::LeftButton, {}, at);
  }
  void release(QPoint at) {
    QTest::mouseRelease(window.window().windowHandle(), Qt::LeftButton, {}, at);
  }
  void moveWhilePressed(QPoint to) { QTest::mouseMove(window.window().windowHandle(), to); }

  TestWindow window;
  std::map<std::string, int> changes;
};

struct Step {
  const char* what;
  const char* bar;
  std::int16_t startValue;  // set by the program before the user acts
  std::function<void(ScrollBarTest&, const std::string& bar)> act;
  std::int16_t expectedValue;
  int expectedChanges;  // raised by the user's action
};

void PrintTo(const Step& step, std::ostream* out) {
  *out << step.what;
}

class ScrollBarSteps : public ScrollBarTest, public testing::WithParamInterface<Step> {};

TEST_P(ScrollBarSteps, MoveAsTheUserAsks) {
  const Step& step = GetParam();
  window.form().get<model::VScrollBar>(step.bar).Value = step.startValue;
  changes.clear();
  step.act(*this, step.bar);
  EXPECT_EQ(value(step.bar), step.expectedValue);
  EXPECT_EQ(changes[step.bar], step.expectedChanges);
  // The box shows the model's value, counted in steps down from Min at the top.
  EXPECT_EQ(bar(step.bar)->value(),
            window.form().get<model::VScrollBar>(step.bar).min() - step.expectedValue);
}

void clickPart(ScrollBarTest& test, const std::string& bar, QStyle::SubControl part) {
  const QPoint at = test.centreOf(bar, part);
  QTest::mouseClick(test.window.window().windowHandle(), Qt::LeftButton, {}, at);
}

void keyOnBar(ScrollBarTest& test, const std::string& bar, Qt::Key key) {
  test.bar(bar)->setFocus(Qt::TabFocusReason);
  test.window.key(key);
}

const Step kSteps[] = {
    {"UpArrowAddsOne", "vss", 0,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarSubLine); }, 1, 1},
    {"DownArrowTakesOne", "vsm", 30,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarAddLine); }, 29, 1},
    {"DownArrowAtTheBottomStays", "vsh", 0,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarAddLine); }, 0, 0},
    {"UpArrowAtTheTopStays", "vsh", 24,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarSubLine); }, 24, 0},
    {"TroughAboveTheBoxAddsOne", "vsh", 0,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarSubPage); }, 1, 1},
    {"TroughBelowTheBoxTakesOne", "vss", 40,
     [](auto& t, auto& b) { clickPart(t, b, QStyle::SC_ScrollBarAddPage); }, 39, 1},
    {"UpKeyAddsOne", "vsm", 0, [](auto& t, auto& b) { keyOnBar(t, b, Qt::Key_Up); }, 1, 1},
    {"DownKeyTakesOne", "vsm", 10, [](auto& t, auto& b) { keyOnBar(t, b, Qt::Key_Down); }, 9, 1},
    {"DownKeyAtTheBottomStays", "vss", 0, [](auto& t, auto& b) { keyOnBar(t, b, Qt::Key_Down); }, 0,
     0},
    {"TwoUpArrowsThenDownKey", "vss", 0,
     [](auto& t, auto& b) {
       clickPart(t, b, QStyle::SC_ScrollBarSubLine);
       clickPart(t, b, QStyle::SC_ScrollBarSubLine);
       keyOnBar(t, b, Qt::Key_Down);
     },
     1, 3},
};

INSTANTIATE_TEST_SUITE_P(Form1, ScrollBarSteps, testing::ValuesIn(kSteps),
                         [](const auto& row) { return std::string(row.param.what); });

// Dragging the box to the top end reaches Min; Change is raised once, on release.
TEST_F(ScrollBarTest, DraggedBoxRaisesChangeOnceOnRelease) {
  struct Case {
    const char* bar;
    std::int16_t min;
  };
  for (const Case& c : {Case{"vsh", 24}, Case{"vss", 59}}) {
    SCOPED_TRACE(c.bar);
    changes.clear();
    const QPoint box = centreOf(c.bar, QStyle::SC_ScrollBarSlider);
    const QPoint top = bar(c.bar)->mapTo(&window.window(), QPoint(bar(c.bar)->width() / 2, 0));
    press(box);
    for (int y = box.y() - 4; y > top.y() - 20; y -= 4) moveWhilePressed({box.x(), y});
    EXPECT_EQ(changes[c.bar], 0) << "no Change while the box is held";
    EXPECT_EQ(value(c.bar), 0);
    release({box.x(), top.y() - 20});
    EXPECT_EQ(changes[c.bar], 1);
    EXPECT_EQ(value(c.bar), c.min);
  }
}

// A value the program sets moves the box, and is not reported back as the user's move.
TEST_F(ScrollBarTest, ProgramSetMovesTheBox) {
  auto& vsh = window.form().get<model::VScrollBar>("vsh");
  const QPoint bottom = centreOf("vsh", QStyle::SC_ScrollBarSlider);
  vsh.Value = 24;
  EXPECT_EQ(changes["vsh"], 1);
  EXPECT_EQ(bar("vsh")->value(), bar("vsh")->minimum()) << "Min is at the top";
  EXPECT_LT(centreOf("vsh", QStyle::SC_ScrollBarSlider).y(), bottom.y());
  vsh.Value = 12;
  EXPECT_EQ(changes["vsh"], 2);
}

}  // namespace
}  // namespace window_test
