/*
 * Turns kinds and property identifiers into fixed names held in string literals, so callers free
 * nothing. The switches have no default, which lets a compiler warn when a new enumerator is left
 * out; the final "?" answers only a value outside the enumeration.
 */
#include "model/types.h"

namespace model {

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Form:
      return "Form";
    case Kind::Label:
      return "Label";
    case Kind::CommandButton:
      return "CommandButton";
    case Kind::VScrollBar:
      return "VScrollBar";
    case Kind::Timer:
      return "Timer";
    case Kind::PictureBox:
      return "PictureBox";
  }
  return "?";
}

const char* propertyName(PropertyId id) {
  switch (id) {
    case PropertyId::Caption:
      return "Caption";
    case PropertyId::Visible:
      return "Visible";
    case PropertyId::ForeColor:
      return "ForeColor";
    case PropertyId::Value:
      return "Value";
    case PropertyId::Enabled:
      return "Enabled";
    case PropertyId::Picture:
      return "Picture";
    case PropertyId::Interval:
      return "Interval";
    case PropertyId::Geometry:
      return "Geometry";
  }
  return "?";
}

}  // namespace model
