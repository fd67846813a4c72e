/*
 * Defines the taskbar log category, which by default passes only fatal messages.
 */
#include "desktop/taskbar/logging.h"

namespace desktop {

Q_LOGGING_CATEGORY(lcTaskbar, "minutka.taskbar", QtFatalMsg)

}  // namespace desktop
