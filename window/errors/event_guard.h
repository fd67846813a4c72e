#pragma once

#include <exception>
#include <functional>

#include "model/runtime_error.h"

namespace window {

// Receives the run-time error that ended an event. In production it reports the error and
// ends the program; a test records it.
using ErrorHandler = std::function<void(const model::RuntimeError& error)>;

// The top of the event loop for model code. Every entry from Qt into the model (a click, a
// scroll, a key, a timer tick, Load) runs through run(), so no exception crosses a Qt event
// handler. The first error ends the program: it goes to the handler, and every event after
// it, including those a modal error box lets through, is dropped.
class EventGuard {
 public:
  explicit EventGuard(ErrorHandler onError) : onError_(std::move(onError)) {}
  EventGuard(const EventGuard&) = delete;
  EventGuard& operator=(const EventGuard&) = delete;

  // The handler must not throw.
  template <class Event>
  void run(Event&& event) noexcept {
    if (failed_) return;
    ++depth_;
    try {
      event();
    } catch (const model::RuntimeError& error) {
      fail(error);
    } catch (const std::exception& error) {
      fail(internalError(error));
    }
    if (--depth_ == 0 && !failed_) {
      if (eventEnded_) eventEnded_();
      if (eventSettled_) eventSettled_();
    }
  }

  bool failed() const { return failed_; }
  // Whether an event is running now, its handlers and those it set off included.
  bool inEvent() const { return depth_ > 0; }

  // Called after each outermost event that ended without an error, once every handler it
  // set off has run. It must not throw. An empty function removes it.
  void onEventEnded(std::function<void()> hook) { eventEnded_ = std::move(hook); }
  // Called after the event-ended hook, for the time source to plan its next wake.
  void onEventSettled(std::function<void()> hook) { eventSettled_ = std::move(hook); }

 private:
  void fail(const model::RuntimeError& error) noexcept;
  // Anything but a RuntimeError is a fault of the program itself; it ends the run the same way.
  static model::RuntimeError internalError(const std::exception& error);

  ErrorHandler onError_;
  std::function<void()> eventEnded_;
  std::function<void()> eventSettled_;
  int depth_ = 0;  // events running, counting those started from inside another
  bool failed_ = false;
};

}  // namespace window
