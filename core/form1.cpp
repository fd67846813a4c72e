/*
 * Runs a countdown timer window by reacting to control events. The constructor ties each entry of
 * a wiring table to a handler; a start handler then records the start on both the wall and the
 * steady clock, arms the completion message and enables Timer2. Timer2_Timer rebuilds the duration
 * from the scroll bars and shows what is left until the text reads as done, when it hands over to
 * Timer3 for the blink. State is shared mainly through the controls themselves, so the message
 * caption set at a start must be in place before the tick that ends the countdown.
 */
#include "core/form1.h"

#include <array>
#include <string_view>

#include "core/texts.h"
#include "model/time_units.h"

namespace core {
namespace {

using model::Event;
using model::kMsPerSecond;

// Which handler answers which event. No other event of any control is handled.
struct Wiring {
  std::string_view source;
  Event event;
  void (Form1::*handler)();
};

constexpr std::array kWiring = {
    Wiring{"form1", Event::Load, &Form1::Form_Load},
    Wiring{"cbstop", Event::Click, &Form1::cbstop_Click},
    Wiring{"cb3", Event::Click, &Form1::cb3_Click},
    Wiring{"cb7", Event::Click, &Form1::cb7_Click},
    Wiring{"cb10", Event::Click, &Form1::cb10_Click},
    Wiring{"cbstart", Event::Click, &Form1::cbstart_Click},
    Wiring{"Timer2", Event::Timer, &Form1::Timer2_Timer},
    Wiring{"Timer1", Event::Timer, &Form1::Timer1_Timer},
    Wiring{"Timer3", Event::Timer, &Form1::Timer3_Timer},
    Wiring{"vsh", Event::Change, &Form1::vsh_Change},
    Wiring{"vsm", Event::Change, &Form1::vsm_Change},
    Wiring{"vss", Event::Change, &Form1::vss_Change},
};

constexpr std::int16_t kHoursOutOfRange = 24;
constexpr std::u16string_view kLongestDuration = u" 23 :  59 :  59";

// Rounds toward minus infinity, where plain division rounds toward zero: -1 ms over 1000 gives -1
// here, not 0. An instant before the start therefore counts as a second of its own.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

// Holds references to the controls and the clock, so the form and the clock must outlive this
// object.
Form1::Form1(model::Form& form, const model::Clock& clock)
    : clock_(clock),
      lbcas(form.get<model::Label>("lbcas")),
      lbminut(form.get<model::Label>("lbminut")),
      lbhotovo(form.get<model::Label>("lbhotovo")),
      lbh(form.get<model::Label>("lbh")),
      lbm(form.get<model::Label>("lbm")),
      lbs(form.get<model::Label>("lbs")),
      cbstart(form.get<model::CommandButton>("cbstart")),
      cbstop(form.get<model::CommandButton>("cbstop")),
      vsh(form.get<model::VScrollBar>("vsh")),
      vsm(form.get<model::VScrollBar>("vsm")),
      vss(form.get<model::VScrollBar>("vss")),
      Timer1(form.get<model::Timer>("Timer1")),
      Timer2(form.get<model::Timer>("Timer2")),
      Timer3(form.get<model::Timer>("Timer3")),
      pbkure(form.get<model::PictureBox>("pbkure")),
      pbmod(form.get<model::PictureBox>("pbmod")),
      pbcerv(form.get<model::PictureBox>("pbcerv")) {
  for (const auto& wiring : kWiring) {
    // The form's own events go by its name, the others by control name. Every name in kWiring has
    // to exist on the form, because the result of find is dereferenced directly.
    model::EventHandlers& source = wiring.source == form.name()
                                       ? static_cast<model::EventHandlers&>(form)
                                       : *form.find(wiring.source);
    source.on(wiring.event, [this, handler = wiring.handler] { (this->*handler)(); });
  }
}

void Form1::Form_Load() {
  tstart = 0;
  Timer2.Enabled = false;
  cbstart.Visible = true;
  cbstop.Visible = false;
  vsh.Value = 0;
  vsm.Value = 0;
  vss.Value = 0;
  lbminut.Caption = u"";
  lbhotovo.Visible = false;
  pbkure.Visible = false;
}

// STOP resets everything Load does, so the bars return to zero and the chosen duration is not
// kept.
void Form1::cbstop_Click() {
  Form_Load();
}

void Form1::cb3_Click() {
  startEgg(3);
}
void Form1::cb7_Click() {
  startEgg(7);
}
void Form1::cb10_Click() {
  startEgg(10);
}

void Form1::startEgg(std::int16_t seconds) {
  lbhotovo.Visible = false;
  pbkure.Visible = false;
  takeStartTime();
  // The preset goes into the seconds bar because Timer2_Timer reads the duration from the bars on
  // each tick.
  vss.Value = seconds;
  Timer2.Enabled = true;
  cbstart.Visible = false;
  cbstop.Visible = true;
  lbhotovo.Caption = std::u16string(kEggText);
}

void Form1::cbstart_Click() {
  Timer2.Enabled = true;
  takeStartTime();
  lbhotovo.Caption = std::u16string(kFoodText);
  cbstart.Visible = false;
  cbstop.Visible = true;
  lbhotovo.Visible = false;
  pbkure.Visible = false;
}

Date scrollBarDuration(std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
  // At 24 hours the minutes and seconds are ignored: 24, 30, 0 still gives 23:59:59.
  if (hours == kHoursOutOfRange) return timeValue(kLongestDuration);
  return timeValue(durationText(hours, minutes, seconds));
}

Date Form1::durationFromScrollBars() {
  return scrollBarDuration(vsh.Value, vsm.Value, vss.Value);
}

void Form1::takeStartTime() {
  const std::int64_t wallMs = clock_.wallMsOfDay();
  tstart = currentTimeOfDay(clock_);
  // Steps back to where the current wall second began. With 789 ms into the second and a steady
  // reading of 10000, the start is 9211, and the first turnover comes at 10211.
  tstartSteadyMs_ = clock_.steadyMs() - wallMs % kMsPerSecond;
}

// The wall-clock time of day as the countdown sees it: `tstart` plus the whole seconds
// the steady clock has counted since. It turns over with the wall clock's seconds, runs on
// through suspend, and is not wrapped at midnight, so it never falls behind `tstart`.
Date Form1::countdownNow(std::int64_t steadyMs) const {
  const std::int64_t secondsGone = floorDivide(steadyMs - tstartSteadyMs_, kMsPerSecond);
  return addDates(tstart, fromSeconds(secondsGone));
}

// The result is strictly later than `steadyMs`: with a start of 9211, both 9211 and 10000 give
// 10211, while 10211 itself gives 11211.
std::int64_t Form1::nextCountdownSecond(std::int64_t steadyMs) const {
  return tstartSteadyMs_ +
         (floorDivide(steadyMs - tstartSteadyMs_, kMsPerSecond) + 1) * kMsPerSecond;
}

// Once the end has passed the text reads "00:00:00", even when no tick saw the end itself
// (the machine slept, or the duration was lowered below the time already gone), so the
// timer rings late rather than a day late.
std::u16string Form1::countdownText(Date duration, std::int64_t steadyMs) const {
  const Date now = countdownNow(steadyMs);
  // The start time cancels out, leaving duration minus whole seconds gone: 3 s with 2 gone shows
  // 00:00:01, and with 3 gone it is done.
  const std::int64_t remaining = toSeconds(duration) - toSeconds(subtractDates(now, tstart));
  if (remaining <= 0) return std::u16string(kDoneText);
  return formatHhMmSs(fromSeconds(remaining));
}

void Form1::Timer2_Timer() {
  // Read afresh each tick, so moving a bar during a countdown shifts its end; with all bars at
  // zero the first tick finishes it.
  tdoba = durationFromScrollBars();
  lbminut.Caption = countdownText(tdoba, clock_.steadyMs());
  if (lbminut.Caption.get() != kDoneText) return;

  Timer2.Enabled = false;
  lbhotovo.Visible = true;
  cbstop.Visible = false;
  cbstart.Visible = true;
  Timer3.Enabled = true;
  // The picture shows only for a countdown started by an egg button, told apart by the caption
  // that startEgg armed.
  pbkure.Visible = lbhotovo.Caption.get() == kEggText;
}

void Form1::Timer1_Timer() {
  lbcas.Caption = clockText(currentTimeOfDay(clock_));
}

void Form1::vsh_Change() {
  lbh.Caption = numberText(vsh.Value);
}
void Form1::vsm_Change() {
  lbm.Caption = numberText(vsm.Value);
}
void Form1::vss_Change() {
  lbs.Caption = numberText(vss.Value);
}

void Form1::Timer3_Timer() {
  // Any colour other than kGreen leads to the green phase, so the blink needs no set starting
  // colour. The picture is swapped even while pbkure is hidden.
  if (lbhotovo.ForeColor == kGreen) {
    lbhotovo.ForeColor = kRed;
    pbkure.Picture = pbmod.Picture;
  } else {
    lbhotovo.ForeColor = kGreen;
    pbkure.Picture = pbcerv.Picture;
  }
}

}  // namespace core
