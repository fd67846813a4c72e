#include "window/timers/logging.h"

namespace window {

// QtFatalMsg: no level is on until a rule switches it on.
Q_LOGGING_CATEGORY(lcTimers, "minutka.timers", QtFatalMsg)

}  // namespace window
