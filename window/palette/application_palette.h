#pragma once

#include <QPalette>

namespace window {

// The colours every widget draws with unless it sets its own: the platform's, or the dark
// ones where the desktop prefers dark. A widget's own colours (the message's green and red)
// are its own to draw, for a widget's palette keeps the roles it set whatever the
// application's becomes: a label draws them readable on the face it is on
// (readableTextColour).
class ApplicationPalette {
 public:
  // Needs the QApplication. Keeps the platform's palette as it is now, to go back to.
  ApplicationPalette();

  // A platform palette that is dark already (a dark colour scheme of the desktop's own
  // that Qt read) is kept: it is the desktop's own dark.
  void preferDark(bool dark);

 private:
  QPalette platform_;
  bool platformIsDark_;
  bool dark_ = false;
};

}  // namespace window
