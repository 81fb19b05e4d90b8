#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace bh::app {

Options parseCommandLine(int argc, char** argv) {
  Options options;
  CLI::App cli{"Brimhollow: a 3D physics game"};
  cli.add_flag("--headless", options.headless, "Run without window or sound (fixed frame time of 1/60 s)");
  cli.add_option("--script", options.script, "Run an automation script (a file, or - for stdin); implies --headless");
  cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and settings");
  cli.add_option("--seed", options.seed, "Pin the clock reading the game seeds its random numbers from");
  cli.add_option("--assets", options.assets, "Asset folder (default: the one the game was built with)");
  cli.add_option("--seconds", options.seconds, "Headless without a script: stop after this many game seconds");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::exit(cli.exit(error));
  }
  if (options.script) options.headless = true;
  return options;
}

}  // namespace bh::app
