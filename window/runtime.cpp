#include "window/runtime.h"

#include "window/accessibility/accessible_factory.h"
#include "window/accessibility/accessible_names.h"

namespace window {
namespace {

// Screen readers ask for a widget's interface as soon as it exists, so the factory goes in
// before the window is made.
std::unique_ptr<FormWindow> makeWindow(model::Form& form, EventGuard& guard) {
  installAccessibleFactory();
  auto window = std::make_unique<FormWindow>(form, guard);
  nameCaptionlessControls(form, *window);
  return window;
}

}  // namespace

QtRuntime::QtRuntime(const model::FormDescription& description,
                     const model::PictureLoader& pictures, const TimeSourceFactory& time,
                     ErrorHandler onError)
    : guard_(std::move(onError)),
      form_(description, pictures, metrics_),
      time_(time(form_, guard_)),
      window_(makeWindow(form_, guard_)) {}

QtRuntime::~QtRuntime() = default;

void QtRuntime::load() {
  guard_.run([this] { form_.load(); });
}

void QtRuntime::enter(const std::function<void(model::Form&)>& event) {
  guard_.run([this, &event] { event(form_); });
}

QWidget& QtRuntime::topLevel() {
  if (titled_) return *titled_;
  return *window_;
}

void QtRuntime::addOwnTitleBar() {
  if (!titled_) titled_ = std::make_unique<TitledWindow>(*window_);
}

void QtRuntime::show() {
  // StartUpPosition 3: where the window opens is left to the window system.
  topLevel().show();
  window_->focusFirst();
}

}  // namespace window
