// minutka-trace: runs a scenario (a file, or standard input) on the headless timer window
// and prints every property change. Exit status 0, 1 after a run-time error, 2 for a
// scenario that cannot be read and for a wrong command line, 3 when standard output cannot
// be written.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "core/form1_description.h"
#include "tools/scenario/printable.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/trace_writer.h"
#include "tools/trace/read_scenario.h"

namespace {

constexpr std::string_view kUsage =
    "usage: minutka-trace [OPTION] [SCENARIO]\n"
    "Runs SCENARIO (standard input when it is missing or \"-\") on the headless timer window\n"
    "and prints every property change, stamped with virtual milliseconds since the start.\n"
    "\n"
    "  -h, --help     Print a summary of the options and exit.\n"
    "  -v, --version  Print the name and version and exit.\n"
    "\n"
    "Exit status: 0; 1 after a run-time error; 2 when the scenario cannot be read;\n"
    "3 when standard output cannot be written.\n";

constexpr int kCannotWrite = 3;

int usageError(const std::string& message) {
  std::cerr << "minutka-trace: " << message << '\n' << kUsage;
  return 2;
}

int writeFailure(int error) {
  std::cerr << "minutka-trace: cannot write standard output: " << std::strerror(error) << '\n';
  return kCannotWrite;
}

// Prints the rest of what is buffered; the status to end with.
int finish(int status) {
  errno = 0;
  std::cout.flush();
  return std::cout ? status : writeFailure(errno);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // A reader that has gone is a failed write, told of and ended with status 3, not a
  // silent death by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // With standard output closed, a file opened later would take its number.
  if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) return writeFailure(errno);
  const char* path = nullptr;
  bool haveOperand = false;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && argument.size() > 1 && argument.front() == '-') {
      if (argument == "-h" || argument == "--help") {
        std::cout << kUsage;
        return finish(0);
      }
      if (argument == "-v" || argument == "--version") {
        std::cout << "minutka-trace " MINUTKA_VERSION "\n";
        return finish(0);
      }
      return usageError("unknown option '" +
                        scenario::printable(argument, scenario::kShownWordCharacters) + "'");
    } else if (haveOperand) {
      return usageError("one scenario at most");
    } else {
      haveOperand = true;
      if (argument != "-") path = argv[i];
    }
  }

  auto read = trace::readScenario(path, core::form1Description());
  if (const auto* message = std::get_if<std::string>(&read)) {
    std::cerr << "minutka-trace: " << *message << '\n';
    return 2;
  }
  std::ios::sync_with_stdio(false);
  try {
    return finish(scenario::run(std::get<scenario::Scenario>(read), std::cout));
  } catch (const scenario::WriteFailure& failure) {
    return writeFailure(failure.error);
  }
}
