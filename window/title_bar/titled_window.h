#pragma once

#include <QWidget>

namespace window {

class TitleBar;

// A top-level window of a fixed size that shows a client widget below a title bar of its
// own, for a compositor that draws none. The client keeps its size and the places of its
// children; the window is taller by the bar. It takes the client's title and icon.
class TitledWindow final : public QWidget {
 public:
  // client: a widget of fixed size not yet shown, made this window's child until this
  // window goes, when it is handed back (the caller still owns it).
  explicit TitledWindow(QWidget& client);
  ~TitledWindow() override;
  TitledWindow(const TitledWindow&) = delete;
  TitledWindow& operator=(const TitledWindow&) = delete;

  TitleBar& titleBar() const { return *bar_; }

 private:
  QWidget& client_;
  TitleBar* bar_;
};

}  // namespace window
