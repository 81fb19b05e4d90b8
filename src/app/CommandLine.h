#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>

namespace bh::app {

struct Options {
  bool headless = false;
  std::optional<std::string> script;      // a file, or "-" for stdin
  std::optional<std::string> dataDir;
  std::optional<std::int64_t> seed;       // pins the clock reading the game seeds its random from
  std::optional<std::string> assets;
  std::optional<double> seconds;          // headless without a script: stop after this long
  std::optional<std::string> screenshot;  // windowed: write a PNG of the screen, then exit
  std::optional<double> at;               // game seconds at which the screenshot is taken (0: first frame)
};

// Exits the process for --help and for bad arguments, as command-line tools do.
Options parseCommandLine(int argc, char** argv);

}  // namespace bh::app
