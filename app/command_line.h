#pragma once

#include <optional>

#include "core/start_request.h"

namespace app {

// Reads the command line before any Qt application object exists, so that --help and
// --version answer without a display. Qt's own options (-platform, -style, ...) are
// accepted and left for QApplication, which reads them from the same argv.
// Returns the exit status when the command line has been answered here (0 after --help or
// --version, 2 after a mistake, reported on stderr), or nothing when the window is to open;
// `start` is then what --start or --egg asks the window to press as it opens.
std::optional<int> answerCommandLine(int argc, char** argv, core::StartRequest& start);

}  // namespace app
