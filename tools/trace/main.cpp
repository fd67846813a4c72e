// minutka-trace: runs a scenario (a file, or standard input) on the headless timer window
// and prints every property change. Exit status 0, 1 after a run-time error, 2 for a
// scenario that cannot be read and for a wrong command line.

#include <clocale>
#include <iostream>
#include <string>
#include <string_view>

#include "core/form1_description.h"
#include "tools/scenario/printable.h"
#include "tools/scenario/runner.h"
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
    "Exit status: 0; 1 after a run-time error; 2 when the scenario cannot be read.\n";

int usageError(const std::string& message) {
  std::cerr << "minutka-trace: " << message << '\n' << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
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
        return 0;
      }
      if (argument == "-v" || argument == "--version") {
        std::cout << "minutka-trace " MINUTKA_VERSION "\n";
        return 0;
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
  return scenario::run(std::get<scenario::Scenario>(read), std::cout);
}
