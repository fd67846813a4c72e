#pragma once

#include <QPushButton>

namespace window {

// One button of the title bar: a round face that shows only under the pointer or while
// pressed, and a glyph drawn as lines, so that it is as sharp at any scale as the text.
// It never takes the keyboard focus, which stays with the form's controls.
class TitleButton final : public QPushButton {
 public:
  enum class Glyph { Close, Minimise };

  // name: what a screen reader says for it.
  TitleButton(Glyph glyph, const QString& name, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
};

}  // namespace window
