#pragma once

#include <cstdint>
#include <string>

#include "core/date.h"
#include "model/clock.h"
#include "model/form.h"

namespace core {

// The duration a countdown runs for with the bars at these values. The hours bar reaches
// 24, which is no time of day; such a countdown runs for the longest duration there is,
// 23:59:59, instead of failing.
Date scrollBarDuration(std::int16_t hours, std::int16_t minutes, std::int16_t seconds);

// The timer window's behaviour: the form's two date values and its event handlers. Every
// other piece of state lives in the controls and is read back from them. Construction
// wires the handlers to the form's events; the runtime then raises Load.
class Form1 {
 public:
  Form1(model::Form& form, const model::Clock& clock);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Reset: on Load, and on STOP.
  void Form_Load();
  void cbstop_Click();

  // Starting a countdown: the egg presets, and START with the scroll bars' duration.
  void cb3_Click();
  void cb7_Click();
  void cb10_Click();
  void cbstart_Click();

  // The countdown tick: Timer2 beats every 100 ms while a countdown runs, and the window
  // ticks it only where the countdown's second turns over or a moved bar changes the
  // duration (see WakePlan); the headless runtime ticks it on every beat.
  void Timer2_Timer();

  // Clock, value labels and the completion blink.
  void Timer1_Timer();
  void Timer3_Timer();
  void vsh_Change();
  void vsm_Change();
  void vss_Change();

  Date tstart = 0;  // time of day the running countdown started at
  Date tdoba = 0;   // duration, rebuilt from the scroll bars on every tick

  // What a countdown tick at the steady instant `steadyMs` shows for a countdown of
  // `duration`: the text changes only where the countdown's seconds turn over.
  std::u16string countdownText(Date duration, std::int64_t steadyMs) const;
  // The first steady instant after `steadyMs` at which the countdown's seconds turn over.
  std::int64_t nextCountdownSecond(std::int64_t steadyMs) const;
  // The steady instant the running countdown measures its time from: the start of the
  // wall-clock second it started in.
  std::int64_t countdownStartSteadyMs() const { return tstartSteadyMs_; }

 private:
  void startEgg(std::int16_t seconds);
  void takeStartTime();
  Date durationFromScrollBars();
  Date countdownNow(std::int64_t steadyMs) const;

  const model::Clock& clock_;
  // The steady-clock instant at which the wall-clock second `tstart` began. The countdown
  // measures time from here, so setting the wall clock neither lengthens nor shortens it.
  std::int64_t tstartSteadyMs_ = 0;
  model::Label& lbcas;
  model::Label& lbminut;
  model::Label& lbhotovo;
  model::Label& lbh;
  model::Label& lbm;
  model::Label& lbs;
  model::CommandButton& cbstart;
  model::CommandButton& cbstop;
  model::VScrollBar& vsh;
  model::VScrollBar& vsm;
  model::VScrollBar& vss;
  model::Timer& Timer1;
  model::Timer& Timer2;
  model::Timer& Timer3;
  model::PictureBox& pbkure;
  model::PictureBox& pbmod;
  model::PictureBox& pbcerv;
};

}  // namespace core
