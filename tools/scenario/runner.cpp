/*
 * Plays a parsed scenario on a headless window: run() builds the runtime, the form code and the
 * trace writer, loads the form, then hands each command to apply() in order. The first run-time
 * error ends the run with the remaining commands unplayed.
 */
#include "tools/scenario/runner.h"

#include "core/form1.h"
#include "core/form1_description.h"
#include "model/headless/headless_runtime.h"
#include "model/runtime_error.h"
#include "tools/scenario/trace_writer.h"

namespace scenario {

int run(const Scenario& scenario, std::ostream& out, const EventHook& afterEvent) {
  model::HeadlessRuntime runtime(core::form1Description(), core::loadPicture,
                                 scenario.startWallMsOfDay);
  core::Form1 form1(runtime.form(), runtime.clock());
  // Built before load(), so that changes made while loading are traced, and destroyed before the
  // runtime, from whose form it deregisters.
  TraceWriter trace(
      runtime.form(), [&runtime] { return runtime.now(); }, out);
  if (afterEvent) {
    runtime.setAfterEvent([&] { afterEvent(runtime.form(), runtime.now()); });
  }

  // Catches run-time errors only; a WriteFailure thrown by the trace goes on to the caller.
  try {
    runtime.load();
    for (const auto& command : scenario.commands) {
      apply(runtime, scenario, command);
    }
  } catch (const model::RuntimeError& error) {
    trace.error(error.what());
    return 1;
  }
  return 0;
}

void apply(model::HeadlessRuntime& runtime, const Scenario& scenario, const Command& command) {
  using Verb = Command::Verb;
  switch (command.verb) {
    case Verb::Clock:
      runtime.setWallClock(command.number);
      break;
    case Verb::Click:
      runtime.click(scenario.controlName(command));
      break;
    case Verb::Scroll:
      runtime.scroll(scenario.controlName(command), static_cast<std::int16_t>(command.number));
      break;
    case Verb::Wait:
      runtime.wait(command.number);
      break;
    case Verb::Suspend:
      runtime.suspend(command.number);
      break;
  }
}

}  // namespace scenario
