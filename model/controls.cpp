/*
 * Carries out what the controls do when their properties change. An assignment to a Property runs
 * the validator, stores the value and calls the control's propertyChanged, which tells the owner
 * before the control reacts: a label re-measures itself, a scroll bar raises Change. Both
 * reactions finish before the assignment returns. Initial values given to the Property
 * constructors are neither validated nor reported.
 */
#include "model/controls.h"

#include <algorithm>
#include <string>

#include "model/runtime_error.h"

namespace model {
namespace {

void validateColor(const Control& owner, const Color& color) {
  if (color > kMaxColor) {
    throw invalidPropertyValue(std::string(owner.name()) + ".ForeColor " + std::to_string(color));
  }
}

void validateScrollValue(const Control& owner, const std::int16_t& value) {
  // The cast holds because only VScrollBar's Value is given this validator. Both ends are allowed:
  // with Min 60 and Max 0, values 0 to 60 pass and 61 throws.
  const auto& bar = static_cast<const VScrollBar&>(owner);
  if (value < bar.lowest() || value > bar.highest()) {
    throw invalidPropertyValue(std::string(owner.name()) + ".Value " + std::to_string(value));
  }
}

void validateInterval(const Control& owner, const int& interval) {
  // 0 is accepted here and means that tick() raises nothing.
  if (interval < 0 || interval > 65535) {
    throw invalidPropertyValue(std::string(owner.name()) + ".Interval " + std::to_string(interval));
  }
}

}  // namespace

Control::Control(ControlOwner& owner, const ControlDescription& description)
    : owner_(owner),
      description_(description),
      width_(description.width),
      height_(description.height) {}

const FontDescription& Control::font() const {
  // Static because the function returns a reference, which must outlive the call.
  static const FontDescription kSystemFont{};
  if (description_.font != nullptr) return *description_.font;
  if (owner_.description().font != nullptr) return *owner_.description().font;
  return kSystemFont;
}

void Control::propertyChanged(PropertyId id) {
  owner_.notify(*this, id);
}

void Control::resize(int width, int height) {
  // Both sizes are stored before the single Geometry report, so observers never see a new width
  // with an old height.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  propertyChanged(PropertyId::Geometry);
}

Label::Label(ControlOwner& owner, const ControlDescription& description)
    : Control(owner, description),
      Caption(*this, PropertyId::Caption, std::u16string(description.caption)),
      Visible(*this, PropertyId::Visible, description.visible),
      ForeColor(*this, PropertyId::ForeColor, description.foreColor.value_or(kDefaultForeColor),
                validateColor) {}

void Label::propertyChanged(PropertyId id) {
  Control::propertyChanged(id);
  // Observers hear of the caption first, while the old size still stands, then of Geometry if the
  // measured size differs. The nested Geometry call does not pass this test, so it cannot recurse.
  // The design-time size stays until the caption first changes.
  if (id == PropertyId::Caption && description().autoSize) {
    const Size size = owner().metrics().measure(font(), Caption.get());
    resize(size.width, size.height);
  }
}

CommandButton::CommandButton(ControlOwner& owner, const ControlDescription& description)
    : Control(owner, description),
      Visible(*this, PropertyId::Visible, description.visible),
      Picture(*this, PropertyId::Picture, nullptr) {}

void CommandButton::activate() {
  if (Visible) raise(Event::Click);
}

VScrollBar::VScrollBar(ControlOwner& owner, const ControlDescription& description)
    : Control(owner, description),
      Value(*this, PropertyId::Value, description.value, validateScrollValue) {}

std::int16_t VScrollBar::lowest() const {
  return std::min(min(), max());
}
std::int16_t VScrollBar::highest() const {
  return std::max(min(), max());
}

void VScrollBar::propertyChanged(PropertyId id) {
  Control::propertyChanged(id);
  // A handler may set Value again: that assignment runs to its end, nested Change included, before
  // this one returns, and setting the value already held ends the chain.
  if (id == PropertyId::Value) raise(Event::Change);
}

Timer::Timer(ControlOwner& owner, const ControlDescription& description)
    : Control(owner, description),
      Enabled(*this, PropertyId::Enabled, description.enabled),
      Interval(*this, PropertyId::Interval, description.interval, validateInterval) {}

void Timer::tick() {
  if (Enabled && Interval > 0) raise(Event::Timer);
}

PictureBox::PictureBox(ControlOwner& owner, const ControlDescription& description)
    : Control(owner, description),
      Visible(*this, PropertyId::Visible, description.visible),
      Picture(*this, PropertyId::Picture, nullptr) {}

}  // namespace model
