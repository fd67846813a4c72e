/*
 * Opens a scenario source, feeds its bytes to the parser a buffer at a time and turns the outcome
 * into either a scenario or a message. Input holds the descriptor and the printable name for the
 * whole call, so a failure can name its source and an opened file is closed on every return.
 */
#include "tools/trace/read_scenario.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "tools/scenario/printable.h"

namespace trace {
namespace {

// Owns the descriptor of a named file; standard input is borrowed and left open.
class Input {
 public:
  explicit Input(const char* path)
      : fd_(path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC) : STDIN_FILENO),
        owned_(path != nullptr),
        name_(path != nullptr ? scenario::printable(path, std::numeric_limits<std::size_t>::max())
                              : "standard input") {}
  ~Input() {
    // A failed open leaves a negative descriptor, which must not reach close.
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  int fd_;
  bool owned_;
  std::string name_;
};

std::string readFailure(const Input& input, int error) {
  return "cannot read " + input.name() + ": " + std::strerror(error);
}

}  // namespace

std::variant<scenario::Scenario, std::string> readScenario(const char* path,
                                                           const model::FormDescription& form) {
  const Input input(path);
  if (input.fd() < 0) return readFailure(input, errno);

  scenario::Parser parser(form);
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t count = ::read(input.fd(), buffer.data(), buffer.size());
    // A signal interrupted the read before any data arrived, so the same read is tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return readFailure(input, errno);
    if (count == 0) break;
    // A fault found early ends the reading: the rest cannot make the scenario sound.
    if (!parser.feed({buffer.data(), static_cast<std::size_t>(count)})) break;
  }
  // Reached both at the end of the input and after an early stop, so finish settles the result in
  // either case.
  auto result = parser.finish();
  if (const auto* error = std::get_if<scenario::ParseError>(&result)) {
    if (error->line == 0) return input.name() + ": " + error->message;
    return "line " + std::to_string(error->line) + ": " + error->message;
  }
  return std::move(std::get<scenario::Scenario>(result));
}

}  // namespace trace
