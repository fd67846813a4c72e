#pragma once

#include <QLoggingCategory>

namespace window {

// What the window system would not tell of the window's visibility.
Q_DECLARE_LOGGING_CATEGORY(lcVisibility)

}  // namespace window
