/*
 * Defines the sound log category, which by default passes only fatal messages.
 */
#include "desktop/sound/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcSound, "minutka.sound", QtFatalMsg)

}  // namespace desktop
