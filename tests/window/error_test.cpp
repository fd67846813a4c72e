// A run-time error raised by a handler reaches the error handler from every way into the
// model, crosses no Qt event handler, and ends the run: later events are dropped.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <array>
#include <functional>

#include "model/description.h"
#include "tests/support/test_window.h"

namespace window_test {
namespace {

using model::ControlDescription;
using model::Kind;

// A window whose handlers all set a colour no label can have.
constexpr std::array kControls = {
    ControlDescription{.name = "lb",
                       .kind = Kind::Label,
                       .left = 150,
                       .top = 150,
                       .width = 1500,
                       .height = 300,
                       .caption = u"lb"},
    ControlDescription{.name = "cb",
                       .kind = Kind::CommandButton,
                       .left = 150,
                       .top = 600,
                       .width = 1500,
                       .height = 450,
                       .caption = u"cb",
                       .tabIndex = 0},
    ControlDescription{.name = "vs",
                       .kind = Kind::VScrollBar,
                       .left = 1800,
                       .top = 150,
                       .width = 300,
                       .height = 1500,
                       .min = 10,
                       .max = 0,
                       .tabIndex = 1},
    ControlDescription{.name = "tm", .kind = Kind::Timer, .interval = 100},
};
// At 15 twips to the pixel the client area is 200 by 200 pixels, which holds all three visible
// controls.
constexpr model::FormDescription kFaulty{.name = "faulty",
                                         .caption = u"faulty",
                                         .clientWidth = 3000,
                                         .clientHeight = 3000,
                                         .controls = kControls};

// One way into the model: the event whose handler fails, where that handler is attached, and the
// action that raises the event. The test runs `act` twice on one window, so it must be repeatable.
struct EntryPoint {
  const char* what;
  model::Event event;
  const char* source;  // nullptr: the form
  std::function<void(TestWindow&)> act;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryPoint; a failing case then prints its name.
void PrintTo(const EntryPoint& entry, std::ostream* out) {
  *out << entry.what;
}

class FaultyWindow : public testing::TestWithParam<EntryPoint> {};

TEST_P(FaultyWindow, ErrorReachesTheHandlerAndEndsTheRun) {
  const EntryPoint& entry = GetParam();
  // A new window for each row, because the first error ends the run for good.
  TestWindow window(kFaulty);
  int runs = 0;
  // The cast gives both branches one common type. The result of find() is dereferenced unchecked,
  // so a row's source must name a control in kControls.
  model::EventHandlers& source =
      entry.source != nullptr
          ? static_cast<model::EventHandlers&>(*window.form().find(entry.source))
          : window.form();
  source.on(entry.event, [&] {
    // Counted before the failing assignment, so the run is recorded even though the error cuts the
    // handler short.
    ++runs;
    window.form().get<model::Label>("lb").ForeColor = 0x01000000;
  });
  window.show();

  entry.act(window);
  // ASSERT, since the next lines index errors()[0].
  ASSERT_EQ(window.errors().size(), 1u);
  EXPECT_EQ(window.errors()[0].number(), 380);
  EXPECT_NE(std::string(window.errors()[0].what()).find("lb.ForeColor"), std::string::npos);
  EXPECT_TRUE(window.runtime().guard().failed());
  EXPECT_EQ(runs, 1);

  // The run is over: the same action again reaches no handler.
  entry.act(window);
  // Checked besides the error count: a handler that ran again with its error swallowed would show
  // only here.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(window.errors().size(), 1u);
}

const EntryPoint kEntryPoints[] = {
    {"Load", model::Event::Load, nullptr, [](TestWindow& w) { w.runtime().load(); }},
    {"MouseClick", model::Event::Click, "cb", [](TestWindow& w) { w.click("cb"); }},
    {"SpaceKey", model::Event::Click, "cb",
     [](TestWindow& w) {
       w.widget("cb")->setFocus(Qt::TabFocusReason);
       w.key(Qt::Key_Space);
     }},
    {"ScrollKey", model::Event::Change, "vs",
     [](TestWindow& w) {
       w.widget("vs")->setFocus(Qt::TabFocusReason);
       // The box starts at the bottom end, so Up can move it and raise Change; Down could not.
       w.key(Qt::Key_Up);
     }},
    {"ScrollClick", model::Event::Change, "vs",
     [](TestWindow& w) {
       // The upper half of the trough, well above the box at the bottom.
       QWidget* bar = w.widget("vs");
       // In form coordinates: the bar lies at (120, 10) and measures 20 by 100 pixels, so the
       // click lands at (130, 43).
       w.clickAt(bar->geometry().topLeft() + QPoint(bar->width() / 2, bar->height() / 3));
     }},
    {"TimerTick", model::Event::Timer, "tm", [](TestWindow& w) { w.advance(100); }},
};

// The names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, FaultyWindow, testing::ValuesIn(kEntryPoints),
                         [](const auto& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace window_test
