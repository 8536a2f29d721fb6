/*
 * Reads the command line, sets how much of the log the console shows, and has a Driver run the
 * script from a file or standard input. An exception from the run becomes a message on standard
 * error and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "drive/driver.h"

int main(int argc, char** argv) {
  drive::DriverOptions options;
  std::filesystem::path script;
  bool verbose = false;

  CLI::App commandLine("Runs Pointman from a script, on a virtual clock and without a window.", "pointman-drive");
  app::AddFlags(commandLine, options.session);
  commandLine.add_flag("--render", options.render, "Draw every frame, not only for a picture");
  commandLine.add_flag("--verbose", verbose, "Show the log's information lines too");
  commandLine.add_option("SCRIPT", script, "One step a line; standard input if not given")->check(CLI::ExistingFile);
  commandLine.footer("Steps:\n" + drive::Step::Help());
  CLI11_PARSE(commandLine, argc, argv);

  platform::Log::SetConsoleLevel(verbose ? platform::Log::Level::Info : platform::Log::Level::Warning);
  try {
    std::ifstream file(script);
    // Without a script the stream has failed too, but it is not read then, so only a given file
    // has to open.
    if (!script.empty() && !file) throw std::runtime_error("cannot read " + script.string());
    drive::Driver(options, std::cout).Run(script.empty() ? std::cin : file);
  } catch (const std::exception& error) {
    std::cerr << "pointman-drive: " << error.what() << '\n';
    return 1;
  }
}
