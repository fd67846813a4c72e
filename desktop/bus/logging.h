#pragma once

#include <QLoggingCategory>

namespace desktop {

// A bus left out for the run because it did not answer in time. Off unless
// QT_LOGGING_RULES switches it on ("minutka.bus=true").
Q_DECLARE_LOGGING_CATEGORY(lcBus)

}  // namespace desktop
