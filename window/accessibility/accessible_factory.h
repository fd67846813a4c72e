#pragma once

namespace window {

// Tells a screen reader what the form's widgets are where Qt's own guess from the widget
// class is wrong: the window is a frame, not a filler; a scroll bar's value is the number
// it sets, not its position from the top; the completion message is a notification, which
// is announced as it appears; the pictures are images named by what they show. Must run
// before the first form window is made; later calls change nothing.
void installAccessibleFactory();

}  // namespace window
