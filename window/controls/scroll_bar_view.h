#pragma once

#include <QScrollBar>
#include <cstdint>

#include "model/controls.h"
#include "window/controls/control_view.h"
#include "window/errors/event_guard.h"

namespace window {

// A vertical scroll bar with the model's Min at the top end and Max at the bottom, so the
// value grows as the box moves up when Min is the larger. Arrows and trough step by
// SmallChange and LargeChange, Up and Down keys by SmallChange (Up toward the top). A
// dragged box reports its value once, on release. Values the program sets are shown
// without being reported back.
class ScrollBarView final : public QScrollBar, public ControlView {
 public:
  // `style` draws the bar and outlives it.
  ScrollBarView(model::VScrollBar& bar, EventGuard& guard, QStyle* style, QWidget* parent);
  void mirror(model::PropertyId id) override;

  // Qt's own value counts steps down from the top end, whichever way the model's run.
  int toQtValue(std::int16_t value) const;
  std::int16_t toModelValue(int position) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  model::VScrollBar& bar_;
};

}  // namespace window
