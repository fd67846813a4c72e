/*
 * Runs a form with no screen: load, click and scroll each pass one action to the form and then
 * call the after-event hook, while timer ticks reach the same hook through the timers. Wall time
 * is virtual time plus an offset. An exception from the form skips the hook.
 */
#include "model/headless/headless_runtime.h"

#include <cmath>

#include "model/time_units.h"

namespace model {

VirtualClock::VirtualClock(const VirtualTimers& timers, std::int64_t wallMsOfDayAtStart)
    : timers_(timers), wallOffset_(withinDay(wallMsOfDayAtStart - timers.now())) {}

std::int64_t VirtualClock::wallMsOfDay() const {
  return withinDay(wallOffset_ + timers_.now());
}

void VirtualClock::setWallClock(std::int64_t msOfDay) {
  // Setting 1000 at virtual time 5000 stores 86,396,000, which wallMsOfDay turns back into 1000.
  wallOffset_ = withinDay(msOfDay - timers_.now());
}

Size FixedTextMetrics::measure(const FontDescription& font, std::u16string_view text) const {
  // Ten points make 200 twips, so four characters measure 105 + 440 = 545 wide and 267 high.
  const double pointTwips = font.pointSize * 20.0;
  return {kEmptyCaptionWidth +
              static_cast<int>(std::lround(static_cast<double>(text.size()) * pointTwips * 0.55)),
          static_cast<int>(std::lround(pointTwips * 4.0 / 3.0))};
}

HeadlessRuntime::HeadlessRuntime(const FormDescription& description, const PictureLoader& pictures,
                                 std::int64_t wallMsOfDayAtStart)
    : form_(description, pictures, metrics_), timers_(form_), clock_(timers_, wallMsOfDayAtStart) {}

}  // namespace model

namespace model {

void HeadlessRuntime::setAfterEvent(std::function<void()> afterEvent) {
  // Copied first, because the next line moves the parameter away.
  afterEvent_ = afterEvent;
  timers_.setAfterTick(std::move(afterEvent));
}

void HeadlessRuntime::load() {
  form_.load();
  if (afterEvent_) afterEvent_();
}

void HeadlessRuntime::click(std::string_view button) {
  form_.get<CommandButton>(button).activate();
  if (afterEvent_) afterEvent_();
}

void HeadlessRuntime::scroll(std::string_view bar, std::int16_t value) {
  form_.get<VScrollBar>(bar).moveTo(value);
  if (afterEvent_) afterEvent_();
}

}  // namespace model
