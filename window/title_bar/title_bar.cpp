#include "window/title_bar/title_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "window/title_bar/title_button.h"

namespace window {
namespace {

constexpr int kMargin = 3;  // pixels between the buttons, and right of the last one

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

TitleBar::TitleBar(const QString& caption, QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      close_(new TitleButton(TitleButton::Glyph::Close, text("Zavřít"), this)),
      minimise_(new TitleButton(TitleButton::Glyph::Minimise, text("Minimalizovat"), this)) {
  setObjectName(QStringLiteral("titleBar"));
  setFixedHeight(kHeight);
  connect(close_, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(minimise_, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
  placeButtons();
}

void TitleBar::placeButtons() {
  const int top = (kHeight - close_->height()) / 2;
  int right = width() - kMargin;
  for (TitleButton* button : {close_, minimise_}) {
    right -= button->width();
    button->move(right, top);
    right -= kMargin;
  }
}

void TitleBar::resizeEvent(QResizeEvent*) {
  placeButtons();
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  // A shade darker than the window's face, with a line between bar and client area.
  painter.fillRect(rect(), colours.color(QPalette::Window).darker(110));
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);

  // Centred over the whole bar, but never under the buttons.
  const int buttons = width() - minimise_->x() + kMargin;
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(colours.color(QPalette::WindowText));
  const QRect room = rect().adjusted(buttons, 0, -buttons, -1);
  painter.drawText(room, Qt::AlignCenter,
                   painter.fontMetrics().elidedText(caption_, Qt::ElideRight, room.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The compositor moves the window for as long as the button is held.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
  event->accept();
}

}  // namespace window
