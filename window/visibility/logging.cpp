#include "window/visibility/logging.h"

namespace window {

// QtFatalMsg: no level is on until a rule switches it on.
Q_LOGGING_CATEGORY(lcVisibility, "minutka.visibility", QtFatalMsg)

}  // namespace window
