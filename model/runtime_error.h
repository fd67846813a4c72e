#pragma once

#include <stdexcept>
#include <string>

namespace model {

// A failed property operation or conversion. Handlers never catch it: it unwinds to the
// top of the runtime's event loop, which reports it and ends the program.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// The errors our runtimes raise; the numbers only identify them in reports.
RuntimeError invalidPropertyValue(const std::string& what);
RuntimeError typeMismatch(const std::string& what);
RuntimeError overflow(const std::string& what);

}  // namespace model
