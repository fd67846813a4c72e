#pragma once

#include <cstdint>
#include <string_view>

#include "model/clock.h"
#include "model/form.h"
#include "model/headless/virtual_timers.h"
#include "model/text_metrics.h"

namespace model {

// Wall clock and steady clock of a headless run. Both follow virtual time; the wall clock
// starts at a chosen time of day, wraps at midnight and can be set like a real one.
class VirtualClock final : public Clock {
 public:
  VirtualClock(const VirtualTimers& timers, std::int64_t wallMsOfDayAtStart);
  std::int64_t wallMsOfDay() const override;
  std::int64_t steadyMs() const override { return timers_.now(); }
  // The wall clock reads `msOfDay` from now on; virtual time does not move.
  void setWallClock(std::int64_t msOfDay);

 private:
  const VirtualTimers& timers_;
  std::int64_t wallOffset_;  // wall time of day minus virtual time, modulo a day
};

// A fixed, font-free measure so that headless AutoSize is deterministic: an average glyph
// of 11/20 of the point size per character, on the empty caption's width.
class FixedTextMetrics final : public TextMetrics {
 public:
  Size measure(const FontDescription& font, std::u16string_view text) const override;
};

// The window model with no screen: the form, virtual time and user actions by name.
// Every entry point is one event of the event loop; a RuntimeError escaping a handler
// leaves it, and the caller, as the top of the loop, reports it and ends the run.
class HeadlessRuntime {
 public:
  HeadlessRuntime(const FormDescription& description, const PictureLoader& pictures,
                  std::int64_t wallMsOfDayAtStart);

  Form& form() { return form_; }
  const Clock& clock() const { return clock_; }
  std::int64_t now() const { return timers_.now(); }

  void load();
  void click(std::string_view button);
  void scroll(std::string_view bar, std::int16_t value);
  void wait(std::int64_t ms) { timers_.advance(ms); }
  void suspend(std::int64_t ms) { timers_.sleep(ms); }
  void setWallClock(std::int64_t msOfDay) { clock_.setWallClock(msOfDay); }

  // Called after every event (Load, a click, a scroll, a timer tick) has run to completion.
  void setAfterEvent(std::function<void()> afterEvent);

 private:
  FixedTextMetrics metrics_;
  Form form_;
  VirtualTimers timers_;
  VirtualClock clock_;
  std::function<void()> afterEvent_;
};

}  // namespace model
