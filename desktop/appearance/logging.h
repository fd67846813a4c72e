#pragma once

#include <QLoggingCategory>

namespace desktop {

// minutka.appearance: what the settings portal answered about light and dark, and why it
// did not. Quiet unless QT_LOGGING_RULES switches it on.
Q_DECLARE_LOGGING_CATEGORY(lcAppearance)

}  // namespace desktop
