#pragma once

#include <QLoggingCategory>

namespace window {

// The timers' failures and fallbacks; quiet unless switched on
// (QT_LOGGING_RULES="minutka.timers=true").
Q_DECLARE_LOGGING_CATEGORY(lcTimers)

}  // namespace window
