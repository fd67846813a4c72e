#pragma once

#include <QLoggingCategory>

namespace desktop {

// The notification service's refusals and failures; quiet unless switched on
// (QT_LOGGING_RULES="minutka.notification=true").
Q_DECLARE_LOGGING_CATEGORY(lcNotification)

}  // namespace desktop
