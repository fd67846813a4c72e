#pragma once

// The Qt 6 Widgets runtime of the window model.
//
// Implements: the form as a fixed-size top-level window built from its description;
// labels, command buttons (caption or Style 1 picture), vertical scroll bars and picture
// boxes as widgets that mirror every property change; Click from mouse or Space, Change
// from arrows, trough, drag and arrow keys; tab order from TabIndex and first focus;
// AutoSize through QFontMetrics; stand-in fonts; the window icon; accessible names.
// Where the compositor draws no title bar, the form can be shown below one of its own.
// Timers and clock come from a TimeSource: the system clock and timers asleep on timerfd
// alarms between planned wakes in production, virtual time in tests. Every entry into the
// model runs under one EventGuard.
//
// Does not implement: any event or property the form's handlers do not use (no MouseMove,
// KeyPress, Resize, Unload...), disabled controls, menus, other windows.

#include <functional>
#include <memory>

#include "model/description.h"
#include "model/form.h"
#include "window/controls/fonts.h"
#include "window/errors/event_guard.h"
#include "window/form/form_window.h"
#include "window/timers/time_source.h"
#include "window/title_bar/titled_window.h"

namespace window {

class QtRuntime {
 public:
  // Needs a QApplication. The handlers are wired to form() after construction, then
  // load() raises Load and show() opens the window.
  QtRuntime(const model::FormDescription& description, const model::PictureLoader& pictures,
            const TimeSourceFactory& time, ErrorHandler onError);
  ~QtRuntime();
  QtRuntime(const QtRuntime&) = delete;
  QtRuntime& operator=(const QtRuntime&) = delete;

  model::Form& form() { return form_; }
  const model::Clock& clock() const { return time_->clock(); }
  TimeSource& time() { return *time_; }
  FormWindow& window() { return *window_; }
  // The window the window system sees: the form's own, or the one with the title bar.
  QWidget& topLevel();
  const EventGuard& guard() const { return guard_; }

  void load();
  // Runs `event` on the form under the guard, as the runtime runs a click: for a press
  // asked for from outside the window. After a run-time error it does nothing.
  void enter(const std::function<void(model::Form&)>& event);
  // Before show(): puts the form below a title bar of the program's own, for a compositor
  // that draws none. The form's client area, and every control's place in it, stay.
  void addOwnTitleBar();
  void show();

 private:
  EventGuard guard_;
  QtTextMetrics metrics_;
  model::Form form_;
  std::unique_ptr<TimeSource> time_;
  std::unique_ptr<FormWindow> window_;
  std::unique_ptr<TitledWindow> titled_;  // hands the form back as it goes
};

}  // namespace window
