#pragma once

#include <QLoggingCategory>

namespace desktop {

// What holding off suspend could not do: an Inhibit refused or unanswered by the portal or
// the power manager, the portal's answers not heard. Off unless QT_LOGGING_RULES switches it
// on ("minutka.power=true"): a desktop without either service is no fault.
Q_DECLARE_LOGGING_CATEGORY(lcPower)

}  // namespace desktop
