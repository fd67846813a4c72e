/*
 * Builds each error from a fixed number and a prefixed message; they are returned, so the caller
 * must throw.
 */
#include "model/runtime_error.h"

namespace model {

RuntimeError invalidPropertyValue(const std::string& what) {
  return RuntimeError(380, "Invalid property value: " + what);
}

RuntimeError typeMismatch(const std::string& what) {
  return RuntimeError(13, "Type mismatch: " + what);
}

RuntimeError overflow(const std::string& what) {
  return RuntimeError(6, "Overflow: " + what);
}

}  // namespace model
