/*
 * Fires a form's timers in order of due instant as virtual time moves. Each entry pairs a timer
 * with that instant, left empty while the timer cannot fire; property changes reported by the form
 * recompute it, and advance and sleep read it to choose what to fire. Entries are gathered once,
 * at construction.
 */
#include "model/headless/virtual_timers.h"

#include <stdexcept>

namespace model {

VirtualTimers::VirtualTimers(Form& form) : form_(form) {
  for (const auto& control : form.controls()) {
    if (auto* timer = dynamic_cast<Timer*>(control.get())) entries_.push_back({timer, {}});
  }
  for (auto& entry : entries_) schedule(entry);
  form_.addObserver(*this);
}

VirtualTimers::~VirtualTimers() {
  form_.removeObserver(*this);
}

void VirtualTimers::schedule(Entry& entry) {
  const Timer& timer = *entry.timer;
  // An interval of 0 must leave the entry empty: due at now_ itself, it would keep the loop in
  // advance from ending.
  if (timer.Enabled && timer.Interval > 0) {
    entry.due = now_ + timer.Interval;
  } else {
    entry.due.reset();
  }
}

void VirtualTimers::propertyChanged(Control& control, PropertyId id) {
  if (id != PropertyId::Enabled && id != PropertyId::Interval) return;
  for (auto& entry : entries_) {
    // The full interval starts again from now_; time already waited is dropped.
    if (entry.timer == &control) schedule(entry);
  }
}

VirtualTimers::Entry* VirtualTimers::earliestDueBy(std::int64_t end) {
  Entry* earliest = nullptr;
  for (auto& entry : entries_) {
    // Strictly earlier wins, so equal instants keep the form's order.
    if (entry.due && *entry.due <= end && (earliest == nullptr || *entry.due < *earliest->due)) {
      earliest = &entry;
    }
  }
  return earliest;
}

void VirtualTimers::fire(Entry& entry) {
  // Rescheduled before the tick, so a handler that disables or re-arms its own timer wins.
  entry.due = now_ + entry.timer->Interval;
  entry.timer->tick();
  if (afterTick_) afterTick_();
}

void VirtualTimers::advance(std::int64_t ms) {
  if (ms < 0) throw std::invalid_argument("virtual time cannot go back");
  const std::int64_t end = now_ + ms;
  while (Entry* entry = earliestDueBy(end)) {
    // Time moves before the tick, so the handler sees its own due instant. With interval 100,
    // advance(250) from 0 ticks at 100 and 200, then stops at 250.
    now_ = *entry->due;
    fire(*entry);
  }
  now_ = end;
}

void VirtualTimers::sleep(std::int64_t ms) {
  if (ms < 0) throw std::invalid_argument("virtual time cannot go back");
  // With interval 100, sleep(350) from 0 ticks once, at 350, and the next is due at 450.
  now_ += ms;
  std::vector<Timer*> fellDue;
  for (auto& entry : entries_) {
    if (entry.due && *entry.due <= now_) fellDue.push_back(entry.timer);
  }
  for (Timer* timer : fellDue) {
    for (auto& entry : entries_) {
      // A handler that ran first may have disabled or re-armed this one meanwhile.
      if (entry.timer == timer && entry.due && *entry.due <= now_) fire(entry);
    }
  }
}

std::optional<std::int64_t> VirtualTimers::nextDue() const {
  std::optional<std::int64_t> next;
  for (const auto& entry : entries_) {
    if (entry.due && (!next || *entry.due < *next)) next = entry.due;
  }
  return next;
}

}  // namespace model
