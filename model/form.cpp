/*
 * Builds a form's controls from its description and passes their property changes on to the
 * registered observers. Each control gets the form as its owner, so a changed property comes back
 * through notify. Observers are kept as plain pointers and must be removed before they are
 * destroyed.
 */
#include "model/form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace model {
namespace {

std::unique_ptr<Control> createControl(Form& form, const ControlDescription& description,
                                       const PictureLoader& pictures) {
  auto picture = [&]() -> PictureRef {
    // An empty picture name or an empty loader gives a null picture, without a call to the loader.
    return description.picture.empty() || !pictures ? nullptr : pictures(description.picture);
  };
  switch (description.kind) {
    case Kind::Label:
      return std::make_unique<Label>(form, description);
    case Kind::CommandButton: {
      auto button = std::make_unique<CommandButton>(form, description);
      // A loaded picture already reaches Form::notify here, inside the form's constructor; that
      // works because the observer list is constructed before the constructor's body runs.
      button->Picture = picture();
      return button;
    }
    case Kind::VScrollBar:
      return std::make_unique<VScrollBar>(form, description);
    case Kind::Timer:
      return std::make_unique<Timer>(form, description);
    case Kind::PictureBox: {
      auto box = std::make_unique<PictureBox>(form, description);
      box->Picture = picture();
      return box;
    }
    case Kind::Form:
      break;
  }
  throw std::invalid_argument("control " + std::string(description.name) +
                              " has a kind that cannot be a child control");
}

}  // namespace

Form::Form(const FormDescription& description, const PictureLoader& pictures,
           const TextMetrics& metrics)
    : description_(description), metrics_(metrics), caption_(description.caption) {
  controls_.reserve(description.controls.size());
  for (const auto& control : description.controls) {
    // Looks only at the controls built so far, so the second of two equal names throws.
    if (find(control.name) != nullptr) {
      throw std::invalid_argument("two controls are named " + std::string(control.name));
    }
    // Observers are added only after creation, so design-time pictures are set silently.
    controls_.push_back(createControl(*this, control, pictures));
  }
}

Control* Form::find(std::string_view name) const {
  for (const auto& control : controls_) {
    if (control->name() == name) return control.get();
  }
  return nullptr;
}

void Form::addObserver(FormObserver& observer) {
  observers_.push_back(&observer);
}

void Form::removeObserver(FormObserver& observer) {
  // Removes every entry for this observer, even one added twice; an unknown observer changes
  // nothing.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void Form::notify(Control& control, PropertyId id) {
  // Runs in order of registration. An observer must not add or remove observers during the call,
  // as that would invalidate the loop's iterators.
  for (auto* observer : observers_) observer->propertyChanged(control, id);
}

void throwNoSuchControl(std::string_view name, const char* kind) {
  // Form::get dereferences its pointer right after this call, so it must never return.
  throw std::logic_error("form has no control " + std::string(name) + " of kind " + kind);
}

}  // namespace model
