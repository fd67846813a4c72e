/*
 * Defines lcBus with a QtFatalMsg threshold, which hides its warnings by default.
 */
#include "desktop/bus/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcBus, "minutka.bus", QtFatalMsg)

}  // namespace desktop
