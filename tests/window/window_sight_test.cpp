// A window that cannot be seen, with the production timers on virtual time, on a real X
// server (nothing composites: it reports the window fully covered): covered, its clock and
// blink wait; uncovered, what it missed ticks before the first paint, so that the first
// frame shows the current clock, countdown and blink. The X server's reports are waited
// for by polling; the timers' time passes only as the test lets it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/form1.h"
#include "core/form1_description.h"
#include "core/texts.h"
#include "core/unseen_plan.h"
#include "core/wake_plan.h"
#include "model/text.h"
#include "tests/support/planned_time.h"
#include "tests/support/test_window.h"
#include "window/accessibility/accessible_factory.h"
#include "window/runtime.h"
#include "window/visibility/window_sight.h"

namespace window_test {
namespace {

// What the form showed as each of the watched labels painted where it could be seen: what
// Qt paints of a covered window, the X server throws away.
class PaintRecorder final : public QObject {
 public:
  struct Paint {
    std::string label;      // the one painting
    std::string clock;      // lbcas
    std::string countdown;  // lbminut
    model::Color blink;     // lbhotovo
  };
  PaintRecorder(window::FormWindow& window, model::Form& form, std::function<bool()> seen)
      : form_(form), seen_(std::move(seen)) {
    for (const char* name : {"lbcas", "lbminut", "lbhotovo"}) {
      QWidget* widget = window.widgetFor(name);
      widget->installEventFilter(this);
      names_.emplace_back(widget, name);
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !seen_()) return false;
    for (const auto& [widget, name] : names_) {
      if (widget != watched) continue;
      paints.push_back({name, caption("lbcas"), caption("lbminut"),
                        form_.get<model::Label>("lbhotovo").ForeColor});
    }
    return false;
  }
  std::vector<Paint> paints;

 private:
  std::string caption(const char* name) {
    return model::toUtf8(form_.get<model::Label>(name).Caption.get());
  }
  model::Form& form_;
  std::function<bool()> seen_;
  std::vector<std::pair<QObject*, std::string>> names_;
};

class UnseenWindowTest : public ::testing::Test {
 protected:
  UnseenWindowTest() {
    runtime.time().plan([this](const model::Timer& timer) { return unseen.next(timer); });
    runtime.load();
    runtime.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&runtime.window()));
    sight = std::make_unique<window::WindowSight>(runtime.topLevel(), [this] {
      unseen.setSeen(sight == nullptr || sight->seen());
      runtime.time().replan();
    });
    pass(2'000);
  }
  void pass(std::int64_t ms) {
    time->advance(ms);
    QCoreApplication::processEvents();
  }
  std::string caption(const char* name) {
    return model::toUtf8(runtime.form().get<model::Label>(name).Caption.get());
  }
  std::string clockNow() {
    return model::toUtf8(core::clockText(core::currentTimeOfDay(runtime.clock())));
  }
  // Another window over the whole screen, as the X server tells it.
  void hide() {
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover.setGeometry(0, 0, 4000, 4000);
    cover.show();
    cover.raise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sight->seen(); }, 10'000))
        << "the X server never reported the window covered";
  }
  // The cover gone: the paints until the window is seen and the events have settled, with
  // no time passing.
  void showAgain() {
    recorder.paints.clear();
    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor([this] { return sight->seen(); }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder.paints.empty(); }, 10'000))
        << "nothing repainted";
    QCoreApplication::processEvents();
  }
  void click(const char* name) {
    QTest::mouseClick(runtime.window().windowHandle(), Qt::LeftButton, {},
                      runtime.window().widgetFor(name)->geometry().center());
    QCoreApplication::processEvents();
  }

  PlannedTime* time = nullptr;
  std::vector<model::RuntimeError> errors;
  window::QtRuntime runtime{core::form1Description(), core::loadPicture,
                            [this](model::Form& form, window::EventGuard& guard) {
                              auto made = std::make_unique<PlannedTime>(form, guard, kStartWallMs);
                              time = made.get();
                              return made;
                            },
                            [this](const model::RuntimeError& error) { errors.push_back(error); }};
  core::Form1 form1{runtime.form(), runtime.clock()};
  core::WakePlan wakePlan{form1, runtime.form(), runtime.clock()};
  core::UnseenPlan unseen{form1, runtime.form(),
                          [this](const model::Timer& timer) { return wakePlan.next(timer); }};
  std::unique_ptr<window::WindowSight> sight;
  PaintRecorder recorder{runtime.window(), runtime.form(),
                         [this] { return sight != nullptr && sight->seen(); }};
  QWidget cover;
};

TEST_F(UnseenWindowTest, CoveredItSleepsAndItsFirstFrameUncoveredIsCurrent) {
  ASSERT_EQ(caption("lbcas"), clockNow());
  hide();
  EXPECT_FALSE(time->nextWake()) << "idle and unseen: nothing to wake for";
  pass(3'600'000 + 400);
  EXPECT_NE(caption("lbcas"), clockNow());
  showAgain();
  const PaintRecorder::Paint& first = recorder.paints.front();
  EXPECT_EQ(first.label, "lbcas") << "the clock repaints as the window shows";
  EXPECT_EQ(first.clock, clockNow()) << "already in the first frame";
  EXPECT_EQ(first.clock, "11:00:02");
  EXPECT_TRUE(errors.empty());
}

TEST_F(UnseenWindowTest, AnEggEndingCoveredShowsTheBlinkItWouldHaveShown) {
  click("cb7");
  pass(1'500);
  hide();
  // The countdown's ticks come on its seconds only where its end needs one.
  const int wakes = time->advance(20'300);
  EXPECT_LE(wakes, 2) << "at most its first turn and its end";
  EXPECT_EQ(caption("lbminut"), "00:00:00");
  EXPECT_FALSE(time->nextWake()) << "the blink waits for the window";
  showAgain();
  const PaintRecorder::Paint& first = recorder.paints.front();
  const model::Color blink = runtime.form().get<model::Label>("lbhotovo").ForeColor;
  EXPECT_EQ(first.blink, blink) << "no later tick changes what the first frame showed";
  EXPECT_EQ(first.countdown, "00:00:00");
  EXPECT_EQ(first.clock, clockNow());
  EXPECT_TRUE(errors.empty());
}

TEST_F(UnseenWindowTest, AScreenReaderReadsTheCurrentTextsOfACoveredWindow) {
  // As the program does: the labels brought up to date, the window still unseen.
  window::beforeLabelsAreRead([this] {
    if (unseen.seen()) return;
    unseen.setSeen(true);
    runtime.time().replan();
    unseen.setSeen(false);
    runtime.time().replan();
  });
  hide();
  pass(90'000);
  QAccessibleInterface* clock =
      QAccessible::queryAccessibleInterface(runtime.window().widgetFor("lbcas"));
  ASSERT_NE(clock, nullptr);
  EXPECT_NE(caption("lbcas"), clockNow());
  EXPECT_EQ(clock->text(QAccessible::Name).toStdString(), clockNow());
  EXPECT_FALSE(time->nextWake()) << "still unseen: nothing to wake for";
  window::beforeLabelsAreRead({});
}

}  // namespace
}  // namespace window_test
