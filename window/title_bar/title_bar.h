#pragma once

#include <QString>
#include <QWidget>

namespace window {

class TitleButton;

// The bar across the top of a window whose compositor draws no title bar: the caption in
// the middle, and at the right end a minimise and a close button.
// Pressing on the bar and dragging moves the window, through the window system. It has no
// maximise button, since the window it tops keeps a fixed size.
class TitleBar final : public QWidget {
 public:
  static constexpr int kHeight = 30;  // pixels

  TitleBar(const QString& caption, QWidget* parent);

  TitleButton* closeButton() const { return close_; }
  TitleButton* minimiseButton() const { return minimise_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeButtons();

  QString caption_;
  TitleButton* close_;
  TitleButton* minimise_;
};

}  // namespace window
