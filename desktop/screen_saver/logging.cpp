/*
 * Defines the screen savers' log category, silent below fatal by default.
 */
#include "desktop/screen_saver/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcScreenSaver, "minutka.screensaver", QtFatalMsg)

}  // namespace desktop
