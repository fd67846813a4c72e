#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "model/controls.h"
#include "model/description.h"
#include "model/picture.h"
#include "model/text_metrics.h"

namespace model {

// Anything that mirrors the form: a runtime's widgets, its timer scheduler, a trace.
class FormObserver {
 public:
  virtual void propertyChanged(Control& control, PropertyId id) = 0;

 protected:
  ~FormObserver() = default;
};

// The window and the controls it owns for its whole life, created from a description.
class Form final : public EventHandlers, public ControlOwner {
 public:
  Form(const FormDescription& description, const PictureLoader& pictures,
       const TextMetrics& metrics);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const FormDescription& description() const override { return description_; }
  std::string_view name() const { return description_.name; }
  const std::u16string& caption() const { return caption_; }
  const TextMetrics& metrics() const override { return metrics_; }

  // Controls in description order, which is also the order timers tie-break in.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Control* find(std::string_view name) const;
  // The control with this name and kind; a missing one is a programming error.
  template <class C>
  C& get(std::string_view name) const;

  // Raises Load once all controls carry their design-time state.
  void load() { raise(Event::Load); }

  void addObserver(FormObserver& observer);
  void removeObserver(FormObserver& observer);
  void notify(Control& control, PropertyId id) override;

 private:
  const FormDescription& description_;
  const TextMetrics& metrics_;
  std::u16string caption_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<FormObserver*> observers_;
};

void throwNoSuchControl(std::string_view name, const char* kind);

template <class C>
C& Form::get(std::string_view name) const {
  auto* control = dynamic_cast<C*>(find(name));
  if (control == nullptr) throwNoSuchControl(name, typeid(C).name());
  return *control;
}

}  // namespace model
