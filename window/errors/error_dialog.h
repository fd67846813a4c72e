#pragma once

#include "model/runtime_error.h"

namespace window {

// The production ErrorHandler: shows the run-time error in a message box and, once it is
// dismissed, ends the event loop with status 1. An error during Load, before the loop
// runs, leaves the caller to return 1 itself (EventGuard::failed()).
void reportAndExit(const model::RuntimeError& error);

}  // namespace window
