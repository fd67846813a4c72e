/*
 * Runs a form in a real Qt window under a test's control. Time is virtual, input is sent as mouse
 * and key events, and results come back as images, the focused name or counted paints. Run-time
 * errors are collected for the test to inspect.
 */
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

#include "core/form1_description.h"

namespace window_test {

TestWindow::TestWindow(const model::FormDescription& description)
    : runtime_(
          description, core::loadPicture,
          [this](model::Form& form, window::EventGuard& guard) {
            // The runtime owns the time source; the window keeps a plain pointer so that advance
            // can reach it. time_ must stay declared ahead of runtime_, or its null initialiser
            // would run after this assignment and wipe it out.
            auto time = std::make_unique<window_test::VirtualTime>(form, guard, kStartWallMs);
            time_ = time.get();
            return time;
          },
          [this](const model::RuntimeError& error) { errors_.push_back(error); }) {}

void TestWindow::show() {
  runtime_.show();
  QWidget& window = runtime_.window();
  window.activateWindow();
  // Events only: the offscreen platform exposes and activates at once.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

std::string TestWindow::focusedName() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? focused->objectName().toStdString() : std::string();
}

void TestWindow::clickAt(QPoint point) {
  QTest::mouseClick(runtime_.window().windowHandle(), Qt::LeftButton, {}, point);
}

void TestWindow::click(std::string_view control) {
  QWidget* target = widget(control);
  // Leaves only this method when the control is missing; the calling test records a failure and
  // goes on.
  ASSERT_NE(target, nullptr) << control;
  clickAt(target->geometry().center());
}

void TestWindow::key(Qt::Key key) {
  QTest::keyClick(runtime_.window().windowHandle(), key);
}

QImage TestWindow::grab() {
  return runtime_.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

Form1Window::Form1Window()
    : TestWindow(core::form1Description()),
      form1_(form(), runtime().clock()),
      countdown_(form1_, form()) {
  // The handlers and the countdown are members, so they exist before the form loads.
  runtime().load();
  show();
}

int countColor(const QImage& image, const QRect& area, QRgb color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Adds full opacity to match the pixels of an RGB32 image. The edges of a QRect are
      // inclusive, hence <= in both loops.
      if (image.pixel(x, y) == (color | 0xFF000000u)) ++count;
    }
  }
  return count;
}

void PaintCounter::reset() {
  // Paints still pending must arrive before the counters are cleared, or they would be counted
  // afterwards.
  QCoreApplication::processEvents();
  paints_ = 0;
  painted_ = QRegion();
}

QRegion PaintCounter::painted() {
  QCoreApplication::processEvents();
  return painted_;
}

int PaintCounter::paints() {
  QCoreApplication::processEvents();
  return paints_;
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    ++paints_;
    painted_ += static_cast<QPaintEvent*>(event)->region();
  }
  // False lets the event go on, so the widget still paints itself.
  return false;
}

}  // namespace window_test
