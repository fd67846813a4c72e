/*
 * Plays a scenario against the form in two ways and records property changes, ticks and actions
 * with their virtual instants. One way leaves time to the headless runtime; the other moves its
 * own clock from alarm to alarm of the tick schedule and records its wakes too. Both put a
 * Recorder on the form, which tags a change with the source last set, so the source has to be set
 * before the handler or action that causes the change. A RuntimeError ends a run early and keeps
 * what was recorded until then.
 */
#include "tests/wake/recorded_run.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "core/form1.h"
#include "core/form1_description.h"
#include "core/tick_schedule.h"
#include "core/wake_plan.h"
#include "model/headless/headless_runtime.h"
#include "model/runtime_error.h"
#include "model/time_units.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/trace_writer.h"

namespace wake_test {
namespace {

using Verb = scenario::Command::Verb;

// Turns each line the trace writes into a Change tagged with the current source.
class Recorder final : public model::FormObserver {
 public:
  Recorder(model::Form& form, std::function<std::int64_t()> now, Run& run)
      : form_(form), now_(now), trace_(form, now, out_), run_(run) {
    form_.addObserver(*this);  // after the trace writer, so its line is already written
  }
  ~Recorder() { form_.removeObserver(*this); }

  void propertyChanged(model::Control&, model::PropertyId) override {
    std::string line = out_.str();
    // Emptied at each change, so the next one finds only its own line here.
    out_.str({});
    if (line.empty()) return;  // a property the trace leaves out
    line.pop_back();
    // Drops the text up to the first space. Without a space, find gives npos, which plus 1 wraps
    // to 0, and the line stays whole.
    line.erase(0, line.find(' ') + 1);
    run_.changes.push_back({source, line, now_()});
  }

  void tick(const std::string& timer) { run_.ticks[timer].push_back(now_()); }
  void action() { run_.actions.push_back(now_()); }

  std::string source = "Load";

 private:
  model::Form& form_;
  std::function<std::int64_t()> now_;
  // Declared before trace_, which is constructed with it and so must also be destroyed first.
  std::ostringstream out_;
  scenario::TraceWriter trace_;
  Run& run_;
};

// Each timer's tick names itself before it runs the handler.
void tagTicks(model::Form& form, core::Form1& form1, Recorder& recorder) {
  const std::pair<const char*, void (core::Form1::*)()> handlers[] = {
      {"Timer1", &core::Form1::Timer1_Timer},
      {"Timer2", &core::Form1::Timer2_Timer},
      {"Timer3", &core::Form1::Timer3_Timer},
  };
  for (const auto& entry : handlers) {
    // Copied out of the pair: clang 14 cannot capture a structured binding.
    const char* name = entry.first;
    void (core::Form1::*handler)() = entry.second;
    // form1 and recorder are held by reference and must outlive the form's last tick.
    form.get<model::Timer>(name).on(model::Event::Timer, [&form1, &recorder, name, handler] {
      recorder.source = name;
      recorder.tick(name);
      (form1.*handler)();
    });
  }
}

std::string sourceOf(const scenario::Scenario& scenario, const scenario::Command& command) {
  switch (command.verb) {
    case Verb::Click:
      return "line " + std::to_string(command.line) + ": click " +
             std::string(scenario.controlName(command));
    case Verb::Scroll:
      return "line " + std::to_string(command.line) + ": scroll " +
             std::string(scenario.controlName(command));
    default:
      return "";
  }
}

// The clocks of a planned run, moved by the run itself.
class PlannedClock final : public model::Clock {
 public:
  explicit PlannedClock(std::int64_t wallMsOfDayAtStart) : wallOffset_(wallMsOfDayAtStart) {}
  std::int64_t wallMsOfDay() const override { return model::withinDay(wallOffset_ + steady_); }
  std::int64_t steadyMs() const override { return steady_; }
  std::int64_t suspendedMs() const override { return suspended_; }
  // Moves only the wall clock: at steady 5000, setting 1000 makes the offset -4000, so the wall
  // reads 1000 and steady time runs on unbroken.
  void setWall(std::int64_t msOfDay) { wallOffset_ = msOfDay - steady_; }
  void pass(std::int64_t ms) { steady_ += ms; }
  // Steady time includes the sleep, so the wall clock moves on with it; suspendedMs tells how much
  // of it was slept.
  void sleep(std::int64_t ms) {
    steady_ += ms;
    suspended_ += ms;
  }

 private:
  std::int64_t steady_ = 0;
  std::int64_t suspended_ = 0;
  std::int64_t wallOffset_;
};

}  // namespace

Run runEveryInterval(const scenario::Scenario& scenario) {
  Run run;
  model::HeadlessRuntime runtime(core::form1Description(), core::loadPicture,
                                 scenario.startWallMsOfDay);
  core::Form1 form1(runtime.form(), runtime.clock());
  Recorder recorder(
      runtime.form(), [&runtime] { return runtime.now(); }, run);
  tagTicks(runtime.form(), form1, recorder);
  try {
    runtime.load();
    for (const auto& command : scenario.commands) {
      recorder.source = sourceOf(scenario, command);
      if (command.verb != Verb::Wait) recorder.action();
      scenario::apply(runtime, scenario, command);
    }
  } catch (const model::RuntimeError&) {
    run.failed = true;
  }
  // Added after a failure too. runPlanned adds no such closing entry.
  recorder.action();  // the end of the run
  return run;
}

Run runPlanned(const scenario::Scenario& scenario) {
  Run run;
  PlannedClock clock(scenario.startWallMsOfDay);
  model::FixedTextMetrics metrics;
  model::Form form(core::form1Description(), core::loadPicture, metrics);
  core::Form1 form1(form, clock);
  core::TickSchedule schedule(form, clock);
  const core::WakePlan plan(form1, form, clock);
  schedule.plan([&plan](const model::Timer& timer) { return plan.next(timer); });
  Recorder recorder(
      form, [&clock] { return clock.steadyMs(); }, run);
  tagTicks(form, form1, recorder);

  const auto wakeAndTick = [&] {
    run.wakes.push_back(clock.steadyMs());
    return schedule.tickDue([](model::Timer& timer) { timer.tick(); });
  };
  // The alarms as the window sets them: after every wake and every event.
  core::TickSchedule::Wake armed;
  const auto rearm = [&] {
    // Kept outside the lambda because a suspend must judge the alarms as they stood before the
    // sleep.
    armed = schedule.nextWake();
    return armed;
  };
  // Lives across waits, so an empty wake at the end of one and another at the same instant in the
  // next count as a repeat.
  std::optional<std::int64_t> lastEmptyWake;
  const auto pass = [&](std::int64_t ms) {
    const std::int64_t end = clock.steadyMs() + ms;
    for (;;) {
      const auto wake = rearm();
      std::optional<std::int64_t> next = wake.steadyMs;
      if (wake.wallMsOfDay) {
        // Turns the wall alarm into a steady instant to compare the two: at steady 1000 with 500
        // ms to go it rings at 1500, after a steady alarm at 1200.
        const std::int64_t wall = clock.steadyMs() + wake.wallInMs;
        next = next ? std::min(*next, wall) : wall;
      }
      // An alarm exactly at the end still rings within this wait.
      if (!next || *next > end) break;
      // An alarm already overdue rings now, as the clock must not run backwards.
      clock.pass(std::max<std::int64_t>(*next - clock.steadyMs(), 0));
      // A wake that ticks nothing must not come again at the same instant: it would never end.
      if (wakeAndTick() == 0) {
        if (lastEmptyWake == clock.steadyMs()) {
          run.failed = true;
          return;
        }
        lastEmptyWake = clock.steadyMs();
      }
    }
    clock.pass(end - clock.steadyMs());
  };

  try {
    form.load();
    rearm();
    for (const auto& command : scenario.commands) {
      recorder.source = sourceOf(scenario, command);
      if (command.verb != Verb::Wait) recorder.action();
      switch (command.verb) {
        case Verb::Clock:
          clock.setWall(command.number);
          break;
        case Verb::Click:
          form.get<model::CommandButton>(scenario.controlName(command)).activate();
          break;
        case Verb::Scroll:
          form.get<model::VScrollBar>(scenario.controlName(command))
              .moveTo(static_cast<std::int16_t>(command.number));
          break;
        case Verb::Wait:
          pass(command.number);
          break;
        case Verb::Suspend:
          clock.sleep(command.number);
          // Resuming sets the wall clock, which rings the alarm set on it; a steady instant
          // slept past rings too.
          if (armed.wallMsOfDay || (armed.steadyMs && *armed.steadyMs <= clock.steadyMs())) {
            // One wake at the instant of resuming, however many alarms were slept past: armed for
            // 3000 and asleep from 1000 to 6000, it wakes once, at 6000.
            wakeAndTick();
          }
          break;
      }
      // The breaks above leave only the switch; this one ends the run after a repeated empty wake.
      if (run.failed) break;
      rearm();
    }
  } catch (const model::RuntimeError&) {
    run.failed = true;
  }
  return run;
}

}  // namespace wake_test
