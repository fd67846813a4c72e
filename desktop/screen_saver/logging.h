#pragma once

#include <QLoggingCategory>

namespace desktop {

// minutka.screensaver: what the screen savers on the bus said, and what was not believed.
// Quiet unless QT_LOGGING_RULES switches it on.
Q_DECLARE_LOGGING_CATEGORY(lcScreenSaver)

}  // namespace desktop
