#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "model/form.h"

namespace scenario {

// Thrown when the trace cannot be written (a full disk, a closed pipe): the run stops
// there, as there is no one to read the rest. `error` is the errno of the failed write.
struct WriteFailure {
  int error;
};

// Writes every change of a traced property as "+T NAME.Property VALUE", T being virtual
// milliseconds. Texts go out as double-quoted UTF-8, pictures by the name of the control
// whose design-time picture they are. A stream that fails throws WriteFailure.
class TraceWriter final : public model::FormObserver {
 public:
  TraceWriter(model::Form& form, std::function<std::int64_t()> now, std::ostream& out);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void propertyChanged(model::Control& control, model::PropertyId id) override;
  void error(const std::string& message);

 private:
  std::string valueText(const model::Control& control, model::PropertyId id) const;
  std::string pictureName(const model::PictureRef& picture) const;
  void checkWritten() const;

  model::Form& form_;
  std::function<std::int64_t()> now_;
  std::ostream& out_;
  std::map<const model::Picture*, std::string> designPictures_;
};

// "text" with \" and \\ escaped.
std::string quoted(const std::string& utf8);

}  // namespace scenario
