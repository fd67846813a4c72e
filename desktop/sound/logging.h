#pragma once

#include <QLoggingCategory>

namespace desktop {

// What the sound drivers did wrong: one that did not open, stopped playing or was given up.
// Off unless QT_LOGGING_RULES switches it on ("minutka.sound=true"): a machine without
// sound is no fault.
Q_DECLARE_LOGGING_CATEGORY(lcSound)

}  // namespace desktop
