#pragma once

#include "model/types.h"

namespace window {

// A widget that shows one control of the model. The form window hands it every property
// change of its control, before any nested handler runs.
class ControlView {
 public:
  virtual void mirror(model::PropertyId id) = 0;

 protected:
  ~ControlView() = default;
};

}  // namespace window
