// minutka-trace: runs a scenario (a file, or standard input) on the headless timer window
// and prints every property change. Exit status 0, 1 after a run-time error, 2 for a
// scenario that cannot be read.

#include <clocale>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/form1_description.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/scenario.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc > 2) {
    std::cerr << "usage: minutka-trace [SCENARIO]\n";
    return 2;
  }
  std::stringstream text;
  if (argc == 2) {
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
      std::cerr << "minutka-trace: cannot read " << argv[1] << '\n';
      return 2;
    }
    text << file.rdbuf();
  } else {
    text << std::cin.rdbuf();
  }

  const auto parsed = scenario::parse(text.str(), core::form1Description());
  if (const auto* error = std::get_if<scenario::ParseError>(&parsed)) {
    std::cerr << "minutka-trace: line " << error->line << ": " << error->message << '\n';
    return 2;
  }
  std::ios::sync_with_stdio(false);
  return scenario::run(std::get<scenario::Scenario>(parsed), std::cout);
}
