#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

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
  cli.add_option("--screenshot", options.screenshot, "Write a PNG of what the player sees, then exit (needs the window)");
  cli.add_option("--at", options.at, "Game seconds at which --screenshot is taken (default 0: the first frame)")
      ->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::exit(cli.exit(error));
  }
  if (options.script) options.headless = true;
  if (options.screenshot && options.headless) {
    std::cerr << "--screenshot needs the window; it cannot be combined with --headless or --script\n";
    std::exit(2);
  }
  return options;
}

}  // namespace bh::app
