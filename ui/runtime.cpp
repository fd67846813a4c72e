#include "ui/runtime.h"

namespace ui {

QtRuntime::QtRuntime(const model::FormDescription& description,
                     const model::PictureLoader& pictures, const TimeSourceFactory& time,
                     ErrorHandler onError)
    : guard_(std::move(onError)),
      form_(description, pictures, metrics_),
      time_(time(form_, guard_)),
      window_(std::make_unique<FormWindow>(form_, guard_)) {}

QtRuntime::~QtRuntime() = default;

void QtRuntime::load() {
  guard_.run([this] { form_.load(); });
}

void QtRuntime::show() {
  // StartUpPosition 3: where the window opens is left to the window system.
  window_->show();
  window_->focusFirst();
}

}  // namespace ui
