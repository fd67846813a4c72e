#include "desktop/notification/logging.h"

namespace desktop {

// QtFatalMsg: no level is on until a rule switches it on.
Q_LOGGING_CATEGORY(lcNotification, "minutka.notification", QtFatalMsg)

}  // namespace desktop
