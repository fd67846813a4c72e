/*
 * Marks the guard as failed, then passes the error on.
 */
#include "window/errors/event_guard.h"

#include <string>

namespace window {

void EventGuard::fail(const model::RuntimeError& error) noexcept {
  // Set before the handler runs, so that run() already drops events arriving while its message box
  // is open.
  failed_ = true;
  if (onError_) onError_(error);
}

model::RuntimeError EventGuard::internalError(const std::exception& error) {
  return model::RuntimeError(51, std::string("Internal error: ") + error.what());
}

}  // namespace window
