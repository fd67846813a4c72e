#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/form.h"

namespace model {

// Drives a form's timers through virtual time. A timer enabled at instant t is first due
// at t + Interval and then every Interval; timers due at the same instant fire in the
// order the form lists them. Timers enabled or disabled inside a handler take effect at
// once, at the virtual instant of that handler.
class VirtualTimers final : public FormObserver {
 public:
  explicit VirtualTimers(Form& form);
  ~VirtualTimers();
  VirtualTimers(const VirtualTimers&) = delete;
  VirtualTimers& operator=(const VirtualTimers&) = delete;

  std::int64_t now() const { return now_; }  // milliseconds since the form was created

  // Lets `ms` (>= 0) pass, firing every timer due at or before the end at its due instant.
  void advance(std::int64_t ms);
  // Lets `ms` (>= 0) pass with no timer firing, as on a sleeping machine. On waking, each
  // enabled timer that fell due fires once, then runs on at its interval from then.
  void sleep(std::int64_t ms);

  // The next instant some timer is due, if any is enabled.
  std::optional<std::int64_t> nextDue() const;

  // Called after every tick has run to completion, e.g. to check a form between events.
  void setAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }

  void propertyChanged(Control& control, PropertyId id) override;

 private:
  struct Entry {
    Timer* timer;
    std::optional<std::int64_t> due;
  };
  void schedule(Entry& entry);
  void fire(Entry& entry);
  Entry* earliestDueBy(std::int64_t end);

  Form& form_;
  std::vector<Entry> entries_;
  std::int64_t now_ = 0;
  std::function<void()> afterTick_;
};

}  // namespace model
