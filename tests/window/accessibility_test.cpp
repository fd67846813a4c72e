// What a screen reader reads from the widgets and what it can do with them, through the
// accessibility interfaces Qt's bridge to the desktop's accessibility bus serves.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QVariant>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "tests/support/test_window.h"

namespace window_test {
namespace {

using model::Kind;

constexpr model::FontDescription kFont{.face = "MS Sans Serif"};
// The timer's own direction, Min at the top and the larger, and the other one, with a
// range through zero and steps of two.
constexpr model::ControlDescription kBars[] = {
    {.name = "down",
     .kind = Kind::VScrollBar,
     .width = 255,
     .height = 855,
     .min = 24,
     .max = 0,
     .tabIndex = 0},
    {.name = "up",
     .kind = Kind::VScrollBar,
     .left = 600,
     .width = 255,
     .height = 855,
     .min = -5,
     .max = 10,
     .smallChange = 2,
     .largeChange = 5,
     .tabIndex = 1},
};
constexpr model::FormDescription kForm{.name = "form",
                                       .caption = u"bars",
                                       .clientWidth = 1500,
                                       .clientHeight = 1500,
                                       .font = &kFont,
                                       .controls = kBars};

QAccessibleInterface* accessibleOf(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(accessible, nullptr);
  return accessible;
}

class ScrollBarAccessibility : public testing::Test {
 public:
  ScrollBarAccessibility() : window(kForm) {
    for (const char* name : {"down", "up"}) {
      bar(name).on(model::Event::Change, [this, name] { ++changes[name]; });
    }
  }
  model::VScrollBar& bar(const std::string& name) {
    return window.form().get<model::VScrollBar>(name);
  }
  QAccessibleInterface* accessible(const std::string& name) {
    return accessibleOf(window.widget(name));
  }

  TestWindow window;
  std::map<std::string, int> changes;
};

TEST_F(ScrollBarAccessibility, RangeIsTheNumbersAtTheEnds) {
  struct Case {
    const char* bar;
    int minimum, maximum, step;
  };
  for (const Case& c : {Case{"down", 0, 24, 1}, Case{"up", -5, 10, 2}}) {
    SCOPED_TRACE(c.bar);
    QAccessibleInterface* bar = accessible(c.bar);
    EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
    EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
    EXPECT_EQ(value->minimumStepSize().toInt(), c.step);
  }
  // A value the program sets reads back as it is.
  bar("down").Value = 7;
  EXPECT_EQ(accessible("down")->valueInterface()->currentValue().toInt(), 7);
  EXPECT_EQ(accessible("down")->text(QAccessible::Value), QStringLiteral("7"));
}

// A value or an action from a screen reader moves the bar as the user would: the model's
// Value follows, and Change runs once for each move that changes it.
TEST_F(ScrollBarAccessibility, ValueAndActionsMoveTheNumber) {
  const QString increase = QAccessibleActionInterface::increaseAction();
  const QString decrease = QAccessibleActionInterface::decreaseAction();
  struct Case {
    const char* what;
    const char* bar;
    std::int16_t start;
    QVariant value;  // set when valid, else `action` is done
    QString action;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"set", "down", 0, 5, {}, 5},
      {"set the same", "down", 5, 5, {}, 5},
      {"set above the range", "down", 0, 30, {}, 24},
      {"set below the range", "down", 3, -2, {}, 0},
      {"set between two numbers", "down", 0, 2.6, {}, 3},
      {"set no number", "down", 4, QStringLiteral("x"), {}, 4},
      {"set not a number", "down", 4, std::numeric_limits<double>::quiet_NaN(), {}, 4},
      {"Increase", "down", 5, {}, increase, 6},
      {"Decrease", "down", 5, {}, decrease, 4},
      {"Increase at the top of the range", "down", 24, {}, increase, 24},
      {"Decrease at the bottom of the range", "down", 0, {}, decrease, 0},
      {"set, the other way round", "up", 0, -3, {}, -3},
      {"Increase by SmallChange", "up", 3, {}, increase, 5},
      {"Increase up to the end", "up", 9, {}, increase, 10},
      {"Decrease down to the end", "up", -4, {}, decrease, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar(c.bar).Value = c.start;
    changes.clear();
    QAccessibleInterface* accessible = this->accessible(c.bar);
    if (c.value.isValid()) {
      accessible->valueInterface()->setCurrentValue(c.value);
    } else {
      ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(c.action));
      accessible->actionInterface()->doAction(c.action);
    }
    EXPECT_EQ(bar(c.bar).Value.get(), c.expected);
    EXPECT_EQ(changes[c.bar], c.expected != c.start ? 1 : 0);
    EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), c.expected);
  }
}

// Roles a screen reader goes by: it reads a frame's name as the window's, announces a
// notification as it shows, and reads an image by its name.
TEST(Accessibility, RolesSayWhatEachControlIs) {
  Form1Window window;
  QAccessibleInterface* frame = accessibleOf(&window.window());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name),
            QStringLiteral("minutka pro vaření vajíček i jiných pokrmů"));
  struct Case {
    const char* control;
    QAccessible::Role role;
  };
  const Case cases[] = {
      {"lbhotovo", QAccessible::Notification}, {"lbminut", QAccessible::StaticText},
      {"pbkure", QAccessible::Graphic},        {"pbmod", QAccessible::Graphic},
      {"pbcerv", QAccessible::Graphic},        {"cb3", QAccessible::Button},
      {"vsm", QAccessible::ScrollBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QAccessibleInterface* accessible = accessibleOf(window.widget(c.control));
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_EQ(accessible->parent()->object(), &window.window());
    if (c.role == QAccessible::Graphic) {
      EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
  }
}

}  // namespace
}  // namespace window_test
