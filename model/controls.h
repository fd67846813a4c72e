#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/description.h"
#include "model/picture.h"
#include "model/text_metrics.h"
#include "model/types.h"

namespace model {

class Control;

// What a control asks of the form that owns it: the form's description (for its font),
// how wide a text is, and somewhere to report each property change.
class ControlOwner {
 public:
  virtual const FormDescription& description() const = 0;
  virtual const TextMetrics& metrics() const = 0;
  virtual void notify(Control& control, PropertyId id) = 0;

 protected:
  ~ControlOwner() = default;
};

// What one control (or the form) does when an event is raised: at most one handler per
// event, wired once before Load. An event without a handler does nothing.
class EventHandlers {
 public:
  void on(Event event, std::function<void()> handler) {
    handlers_[static_cast<std::size_t>(event)] = std::move(handler);
  }
  void raise(Event event) const {
    if (const auto& handler = handlers_[static_cast<std::size_t>(event)]) handler();
  }

 private:
  std::array<std::function<void()>, 4> handlers_;
};

class Control : public EventHandlers {
 public:
  Control(ControlOwner& owner, const ControlDescription& description);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string_view name() const { return description_.name; }
  Kind kind() const { return description_.kind; }
  const ControlDescription& description() const { return description_; }
  ControlOwner& owner() const { return owner_; }

  // Twips. Only an AutoSize label changes its size after creation.
  int left() const { return description_.left; }
  int top() const { return description_.top; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The font the control's text is drawn in: its own, else the form's, else the system's.
  const FontDescription& font() const;

  // Called by Property after its value has changed. Tells the form's observers first, so
  // a runtime mirrors the new value before any nested handler runs.
  virtual void propertyChanged(PropertyId id);

 protected:
  void resize(int width, int height);

 private:
  ControlOwner& owner_;
  const ControlDescription& description_;
  int width_;
  int height_;
};

// A property of a control. Assigning validates first (an invalid value raises a
// RuntimeError and leaves the property as it was), does nothing when the value is the one
// already held, and otherwise stores it and tells the owner.
template <class T>
class Property {
 public:
  using Validator = void (*)(const Control& owner, const T& value);

  Property(Control& owner, PropertyId id, T initial, Validator validate = nullptr)
      : owner_(owner), id_(id), value_(std::move(initial)), validate_(validate) {}

  Property(const Property&) = delete;
  // One control's property from another's: the value is shared, as for pictures.
  Property& operator=(const Property& other) { return *this = other.value_; }

  Property& operator=(const T& value) {
    if (validate_ != nullptr) validate_(owner_, value);
    if (value == value_) return *this;
    value_ = value;
    owner_.propertyChanged(id_);
    return *this;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }

 private:
  Control& owner_;
  PropertyId id_;
  T value_;
  Validator validate_;
};

class Label final : public Control {
 public:
  Label(ControlOwner& owner, const ControlDescription& description);
  void propertyChanged(PropertyId id) override;

  Property<std::u16string> Caption;
  Property<bool> Visible;
  Property<Color> ForeColor;
  // The colour a label without a design-time ForeColor reads: the system's text colour
  // (black). The Qt window draws such a label in its palette's text colour until the
  // program sets one, so on a dark desktop it shows light while ForeColor still reads black.
  static constexpr Color kDefaultForeColor = 0x000000;
};

class CommandButton final : public Control {
 public:
  CommandButton(ControlOwner& owner, const ControlDescription& description);

  // The user activates the button (mouse or key). A hidden button raises nothing.
  void activate();

  Property<bool> Visible;
  Property<PictureRef> Picture;  // the button's face when its Style is 1
};

class VScrollBar final : public Control {
 public:
  VScrollBar(ControlOwner& owner, const ControlDescription& description);
  void propertyChanged(PropertyId id) override;

  // The value at the top end and at the bottom end; Min may be the larger one.
  std::int16_t min() const { return description().min; }
  std::int16_t max() const { return description().max; }
  std::int16_t lowest() const;
  std::int16_t highest() const;

  // The user moves the box; the same rules apply as to a program set of Value.
  void moveTo(std::int16_t value) { Value = value; }

  Property<std::int16_t> Value;  // raises Change synchronously when it changes
};

class Timer final : public Control {
 public:
  Timer(ControlOwner& owner, const ControlDescription& description);

  // The runtime's tick. A disabled timer raises nothing.
  void tick();

  Property<bool> Enabled;
  Property<int> Interval;  // milliseconds; 0 never ticks
};

class PictureBox final : public Control {
 public:
  PictureBox(ControlOwner& owner, const ControlDescription& description);

  Property<bool> Visible;
  Property<PictureRef> Picture;
};

}  // namespace model
