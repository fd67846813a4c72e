#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/countdown_watch.h"
#include "core/form1.h"
#include "model/description.h"
#include "tests/support/virtual_time.h"
#include "window/runtime.h"

namespace window_test {

// 10:00:00.250 wall time at creation: ticks at whole 100 ms steps then land 250 ms into a
// second, away from the boundaries where a rounding fault would hide.
inline constexpr std::int64_t kStartWallMs = 36'000'250;

// The Qt runtime on virtual time, with run-time errors recorded instead of ending the
// process. Shown on the offscreen platform, so input goes through real Qt events.
class TestWindow {
 public:
  explicit TestWindow(const model::FormDescription& description);
  virtual ~TestWindow() = default;

  window::QtRuntime& runtime() { return runtime_; }
  model::Form& form() { return runtime_.form(); }
  window::FormWindow& window() { return runtime_.window(); }
  const std::vector<model::RuntimeError>& errors() const { return errors_; }

  // Shows the window, makes it the active one and waits for it to be exposed.
  void show();
  void advance(std::int64_t ms) { time_->advance(ms); }

  template <class Widget = QWidget>
  Widget* widget(std::string_view name) const {
    return dynamic_cast<Widget*>(runtime_.window().widgetFor(name));
  }
  std::string focusedName() const;

  // A left click at a point of the client area, delivered to the window as the window
  // system would: Qt finds the widget under it. The default point is the control's centre.
  void clickAt(QPoint point);
  void click(std::string_view control);
  // A key pressed and released on the window: it goes to the control with the focus.
  void key(Qt::Key key);

  // What the client area shows, one pixel per logical pixel.
  QImage grab();

 private:
  std::vector<model::RuntimeError> errors_;
  window_test::VirtualTime* time_ = nullptr;
  mutable window::QtRuntime runtime_;
};

// The timer's own window with its handlers, loaded and shown, and the countdown as the
// services hear it.
class Form1Window : public TestWindow {
 public:
  Form1Window();
  template <class Control>
  Control& control(std::string_view name) {
    return form().get<Control>(name);
  }
  core::CountdownWatch& countdown() { return countdown_; }

 private:
  core::Form1 form1_;
  core::CountdownWatch countdown_;
};

// Pixels of exactly this colour within a rectangle of an image.
int countColor(const QImage& image, const QRect& area, QRgb color);

// Records the paint events a widget receives while installed.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintCounter() override { widget_->removeEventFilter(this); }
  // Lets pending repaints happen, then starts counting afresh.
  void reset();
  // Lets pending repaints happen; the paints since the last reset, and what they covered.
  int paints();
  QRegion painted();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* widget_;
  int paints_ = 0;
  QRegion painted_;
};

}  // namespace window_test
