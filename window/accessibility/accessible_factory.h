#pragma once

#include <functional>

namespace window {

// Tells a screen reader what the form's widgets are where Qt's own guess from the widget
// class is wrong: the window is a frame, not a filler; a scroll bar's value is the number
// it sets, not its position from the top; the completion message is a notification, which
// is announced as it appears; the pictures are images named by what they show. Must run
// before the first form window is made; later calls change nothing.
void installAccessibleFactory();

// Runs `bringUpToDate` (on the GUI thread) each time a screen reader asks for a label's
// text, before it is read: a window nobody sees lets its labels fall behind. An empty one
// runs nothing.
void beforeLabelsAreRead(std::function<void()> bringUpToDate);

}  // namespace window
