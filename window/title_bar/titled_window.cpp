#include "window/title_bar/titled_window.h"

#include "window/title_bar/title_bar.h"

namespace window {

TitledWindow::TitledWindow(QWidget& client)
    : client_(client), bar_(new TitleBar(client.windowTitle(), this)) {
  setWindowTitle(client.windowTitle());
  setWindowIcon(client.windowIcon());
  const QSize size = client.size();
  client.setParent(this);
  client.setGeometry(0, TitleBar::kHeight, size.width(), size.height());
  client.show();
  bar_->setGeometry(0, 0, size.width(), TitleBar::kHeight);
  setFixedSize(size.width(), TitleBar::kHeight + size.height());
}

TitledWindow::~TitledWindow() {
  // The client is the caller's to delete, not one of the children Qt deletes with us.
  client_.setParent(nullptr);
}

}  // namespace window
