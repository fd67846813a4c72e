#pragma once

namespace app {

// Qt ends a program whose window system it cannot reach with a fatal message: an abort
// and a core dump. From catchMissingDisplay() to displayFound(), around the construction
// of the QApplication, that end is status 1 instead, with one line on stderr that says
// which display is missing. What else is printed meanwhile (Qt's and libwayland's
// warnings) is held back: dropped at that end, printed as it was when a display is found.
void catchMissingDisplay();
void displayFound();

}  // namespace app
