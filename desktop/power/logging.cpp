/*
 * QtFatalMsg leaves debug, info, warning and critical messages off by default.
 */
#include "desktop/power/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcPower, "minutka.power", QtFatalMsg)

}  // namespace desktop
