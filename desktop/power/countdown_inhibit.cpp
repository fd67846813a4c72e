#include "desktop/power/countdown_inhibit.h"

namespace desktop {

CountdownInhibit::CountdownInhibit(model::Form& form, SuspendInhibitor& inhibitor)
    : form_(form), countdown_(form.get<model::Timer>("Timer2")), inhibitor_(inhibitor) {
  form_.addObserver(*this);
}

CountdownInhibit::~CountdownInhibit() {
  form_.removeObserver(*this);
}

void CountdownInhibit::propertyChanged(model::Control& control, model::PropertyId id) {
  // Timer2 runs exactly while a countdown does. A property tells only of real changes, so
  // the calls alternate.
  if (&control != &countdown_ || id != model::PropertyId::Enabled) return;
  if (countdown_.Enabled) {
    inhibitor_.inhibit();
  } else {
    inhibitor_.release();
  }
}

}  // namespace desktop
