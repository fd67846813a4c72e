// Keyboard focus and what a screen reader is told.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <vector>

#include "tests/ui/test_window.h"

namespace uitest {
namespace {

TEST(Focus, FirstFocusAndTabFollowTabIndex) {
  Form1Window window;
  EXPECT_EQ(window.focusedName(), "cb3");
  // Labels take no focus, hidden STOP is passed over, and the order wraps around.
  const std::vector<std::string> expected = {"cb7", "cb10", "vsh", "vsm", "vss", "cbstart", "cb3"};
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    window.key(Qt::Key_Tab);
    visited.push_back(window.focusedName());
  }
  EXPECT_EQ(visited, expected);

  // While a countdown runs STOP takes START's turn.
  window.click("cb3");
  window.widget("vss")->setFocus(Qt::TabFocusReason);
  window.key(Qt::Key_Tab);
  EXPECT_EQ(window.focusedName(), "cbstop");
}

QString accessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

TEST(Accessibility, EveryControlHasAName) {
  Form1Window window;
  struct Case {
    const char* control;
    const char* name;
  };
  const Case cases[] = {
      // Egg buttons by the caption above them, scroll bars by the caption beside them.
      {"cb3", "naměkko"},
      {"cb7", "na hniličku"},
      {"cb10", "natvrdo"},
      {"vsh", "Hodin:"},
      {"vsm", "Minut:"},
      {"vss", "Sekund:"},
      {"cbstart", "START"},
      {"cbstop", "STOP"},
      {"lb7", "na hniličku"},
      {"sekund", "Sekund:"},
      {"lbhotovo", "Vajíčka jsou hotová!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(accessibleName(window.widget(c.control)), QString::fromUtf8(c.name)) << c.control;
  }
  // A label's name follows its caption.
  window.click("cbstart");
  EXPECT_EQ(accessibleName(window.widget("lbhotovo")), QStringLiteral("Jídlo máme hotové!"));
}

}  // namespace
}  // namespace uitest
