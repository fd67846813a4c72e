/*
 * Writes the property changes of a form as trace lines. The constructor maps each design-time
 * picture to its control's name and then registers as an observer; from there propertyChanged()
 * has valueText() format the new value and writes the line, until the destructor deregisters. Each
 * line is followed by checkWritten(), which throws once the stream has failed. Form and stream are
 * held by reference and must outlive the writer.
 */
#include "tools/scenario/trace_writer.h"

#include <cerrno>
#include <cstdio>

#include "model/text.h"

namespace scenario {
namespace {

using model::PropertyId;

std::string boolText(bool value) {
  return value ? "true" : "false";
}

std::string colorText(model::Color color) {
  char buffer[16];
  // Pads to six digits, so 255 becomes 0x0000FF. A 32-bit value with more digits is written in
  // full and still fits the buffer.
  std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(color));
  return buffer;
}

}  // namespace

std::string quoted(const std::string& utf8) {
  std::string out = "\"";
  // Going byte by byte is enough, as the bytes of a multi-byte UTF-8 character are all 0x80 or
  // above and match neither test.
  for (char c : utf8) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

TraceWriter::TraceWriter(model::Form& form, std::function<std::int64_t()> now, std::ostream& out)
    : form_(form), now_(std::move(now)), out_(out) {
  for (const auto& control : form.controls()) {
    const model::PictureRef* picture = nullptr;
    if (auto* box = dynamic_cast<model::PictureBox*>(control.get())) picture = &box->Picture.get();
    if (auto* button = dynamic_cast<model::CommandButton*>(control.get())) {
      picture = &button->Picture.get();
    }
    if (picture != nullptr && *picture) {
      // emplace keeps an existing entry, so a picture shared by several controls goes by the name
      // of the first.
      designPictures_.emplace(picture->get(), std::string(control->name()));
    }
  }
  form_.addObserver(*this);
}

TraceWriter::~TraceWriter() {
  form_.removeObserver(*this);
}

void TraceWriter::propertyChanged(model::Control& control, PropertyId id) {
  if (id == PropertyId::Interval || id == PropertyId::Geometry) return;
  out_ << '+' << now_() << ' ' << control.name() << '.' << model::propertyName(id) << ' '
       << valueText(control, id) << '\n';
  checkWritten();
}

void TraceWriter::error(const std::string& message) {
  out_ << '+' << now_() << " error " << message << '\n';
  checkWritten();
}

void TraceWriter::checkWritten() const {
  // The stream fails as its buffer is written out, with errno from the write.
  if (!out_) throw WriteFailure{errno};
}

std::string TraceWriter::pictureName(const model::PictureRef& picture) const {
  if (!picture) return "none";
  // Looks up the picture object's address, not its content, so an equal picture held in another
  // object is "unknown".
  const auto found = designPictures_.find(picture.get());
  return found != designPictures_.end() ? found->second : "unknown";
}

std::string TraceWriter::valueText(const model::Control& control, PropertyId id) const {
  if (const auto* label = dynamic_cast<const model::Label*>(&control)) {
    switch (id) {
      case PropertyId::Caption:
        return quoted(model::toUtf8(label->Caption.get()));
      case PropertyId::Visible:
        return boolText(label->Visible);
      case PropertyId::ForeColor:
        return colorText(label->ForeColor);
      default:
        break;
    }
  } else if (const auto* button = dynamic_cast<const model::CommandButton*>(&control)) {
    if (id == PropertyId::Visible) return boolText(button->Visible);
    if (id == PropertyId::Picture) return pictureName(button->Picture.get());
  } else if (const auto* bar = dynamic_cast<const model::VScrollBar*>(&control)) {
    if (id == PropertyId::Value) return std::to_string(bar->Value.get());
  } else if (const auto* timer = dynamic_cast<const model::Timer*>(&control)) {
    if (id == PropertyId::Enabled) return boolText(timer->Enabled);
  } else if (const auto* box = dynamic_cast<const model::PictureBox*>(&control)) {
    if (id == PropertyId::Visible) return boolText(box->Visible);
    if (id == PropertyId::Picture) return pictureName(box->Picture.get());
  }
  // Reached for a control and property with no case above; the change is still traced, with "?" as
  // its value.
  return "?";
}

}  // namespace scenario
