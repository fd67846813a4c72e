#pragma once

#include <cstdint>
#include <vector>

#include "core/countdown_events.h"
#include "core/form1.h"
#include "model/form.h"

namespace core {

// Tells CountdownEvents what the form's countdown does, read from the form's own
// properties as the handlers set them: a countdown runs from when Timer2 is enabled and
// STOP shows to when neither is, and it ran out if the completion message shows by then
// (the label may read "00:00:00" from the last one when STOP comes before the first tick).
// Every start takes its start time before it shows STOP, so the end is known the moment a
// countdown runs. The handlers know nothing of it.
class CountdownWatch final : public model::FormObserver {
 public:
  CountdownWatch(const Form1& form1, model::Form& form);
  ~CountdownWatch();
  CountdownWatch(const CountdownWatch&) = delete;
  CountdownWatch& operator=(const CountdownWatch&) = delete;

  // Each is told in the order added; none may outlive the watch without being removed.
  void addObserver(CountdownEvents& events);
  void removeObserver(CountdownEvents& events);

  void propertyChanged(model::Control& control, model::PropertyId id) override;

 private:
  Countdown measure(std::int64_t secondsLeft) const;
  void runningChanged();
  void remainingChanged();
  template <class Call>
  void tell(Call call);

  const Form1& form1_;
  model::Form& form_;
  const model::Timer& Timer2;
  const model::CommandButton& cbstop;
  const model::Label& lbminut;
  const model::Label& lbhotovo;
  const model::VScrollBar& vsh;
  const model::VScrollBar& vsm;
  const model::VScrollBar& vss;
  std::vector<CountdownEvents*> observers_;
  bool running_ = false;
  Countdown told_;                  // the running countdown as last told
  std::int64_t startSteadyMs_ = 0;  // the start that countdown was measured from
};

}  // namespace core
