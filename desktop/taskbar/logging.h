#pragma once

#include <QLoggingCategory>

namespace desktop {

// What the taskbar entry could not do on the session bus: a signal not sent, a neighbour's
// signal not heard, a question to the bus unanswered. Off unless QT_LOGGING_RULES switches
// it on ("minutka.taskbar=true"): a desktop without a task manager is no fault.
Q_DECLARE_LOGGING_CATEGORY(lcTaskbar)

}  // namespace desktop
