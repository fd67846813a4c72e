#pragma once

#include <string>
#include <variant>

#include "model/description.h"
#include "tools/scenario/scenario.h"

namespace trace {

// Reads and parses the scenario in the file at `path`, or on standard input when `path` is
// nullptr, a piece at a time, so that only its commands are ever held. Returns the
// scenario, or the message for a file that cannot be read ("cannot read NAME: REASON"), a
// malformed line ("line N: ...") or an input that is too long ("NAME: longer than ...").
std::variant<scenario::Scenario, std::string> readScenario(const char* path,
                                                           const model::FormDescription& form);

}  // namespace trace
