#include "window/controls/label_view.h"

#include "window/controls/units.h"

namespace window {

LabelView::LabelView(model::Label& label, const QFont& font, QWidget* parent)
    : QLabel(parent), label_(label) {
  setObjectName(toQString(label.name()));
  setFont(font);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label of fixed size breaks its caption at word boundaries; an AutoSize one is as
  // wide as its caption and keeps it on one line.
  setWordWrap(!label.description().autoSize);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(pixelRect(label));
  setText(toQString(label.Caption.get()));
  // Without a colour of its own a label keeps the system's text colour.
  if (label.description().foreColor) applyForeColor();
  setVisible(label.Visible);
}

void LabelView::mirror(model::PropertyId id) {
  switch (id) {
    case model::PropertyId::Caption:
      setText(toQString(label_.Caption.get()));
      break;
    case model::PropertyId::Visible:
      setVisible(label_.Visible);
      break;
    case model::PropertyId::ForeColor:
      applyForeColor();
      break;
    case model::PropertyId::Geometry:
      setGeometry(pixelRect(label_));
      break;
    default:
      break;
  }
}

void LabelView::applyForeColor() {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, toQColor(label_.ForeColor));
  setPalette(colours);
}

}  // namespace window
