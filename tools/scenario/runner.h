#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "model/form.h"
#include "model/headless/headless_runtime.h"
#include "tools/scenario/scenario.h"

namespace scenario {

// Called after every event of a run, with the form and the virtual time.
using EventHook = std::function<void(const model::Form& form, std::int64_t now)>;

// Runs a scenario on a fresh headless timer window, tracing every property change to
// `out`. Returns 0, or 1 after a run-time error (traced as "+T error MESSAGE"). Throws
// WriteFailure, and stops, at the first write to `out` that fails.
int run(const Scenario& scenario, std::ostream& out, const EventHook& afterEvent = {});

// Carries out one command of the scenario on the runtime. Throws the run-time error that
// ends the run.
void apply(model::HeadlessRuntime& runtime, const Scenario& scenario, const Command& command);

}  // namespace scenario
