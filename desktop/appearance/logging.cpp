/*
 * Defines the log category; its QtFatalMsg threshold keeps even warnings off by default.
 */
#include "desktop/appearance/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcAppearance, "minutka.appearance", QtFatalMsg)

}  // namespace desktop
