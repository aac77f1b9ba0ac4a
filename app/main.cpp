/*
 * Parses the command line, then runs the game or prints usage to stderr.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    if (!error.empty()) std::cerr << "numbloom: " << error << "\n";
    std::cerr << app::Usage();
    // No options with an empty error is not a failure: 0; a bad argument gives 2.
    return error.empty() ? 0 : 2;
  }
  return app::RunApp(*options, argv[0]);
}
