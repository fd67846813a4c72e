#pragma once

namespace window {

// On X11, window contents go to the server over the connection instead of through shared
// memory. The window redraws a label or two a second; each shared-memory transfer is
// acknowledged by an event that wakes the program's X reader thread and then its GUI
// thread, which would triple the wake-ups of a clock that draws once a second. Must run
// before the QApplication is made; a choice already in the environment is kept.
void preferImagesOverTheConnection();

}  // namespace window
