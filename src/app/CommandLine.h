#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>

namespace bh::app {

// What the executable exits with besides 0.
constexpr int exitCannotRun = 1;      // bad assets (the first scene refused), an unexpected failure
constexpr int exitBadUsage = 2;       // a bad command line, a script with a bad line, a refused replay
constexpr int exitReplayDiffers = 3;  // a replay that did not end as its recording did

struct Options {
  // Which game of the build runs: the missile game, the block-melt puzzle or the effects viewer.
  enum class Program { Missiles, BlockMelt, Effects };
  Program program = Program::Missiles;
  bool headless = false;
  bool demo = false;                  // start at the engine's demo scene instead of the start-up screen
  std::optional<std::string> script;  // a file, or "-" for stdin
  bool window = false;                // with a script: run it in a window, so it can take screenshots
  std::optional<std::string> dataDir;
  std::optional<std::int64_t> seed;  // pins the clock reading the game seeds its random from
  std::optional<std::string> assets;
  std::optional<double> seconds;          // headless without a script: stop after this long
  std::optional<std::string> screenshot;  // windowed: write a PNG of the screen, then exit
  std::optional<double> at;               // game seconds at which the screenshot is taken (0: first frame)
  std::optional<std::string> record;      // write what makes the run repeat to this file
  std::optional<std::string> replay;      // play a recorded run back headless
  bool bot = false;                       // the autoplayer plays
  bool validateLevels = false;            // check and autoplay every level template, then exit
  int seeds = 5;                          // runs per level when validating, seeds from --seed (default 1)
};

// Exits the process for --help (0) and for bad arguments (exitBadUsage, the message on stderr).
Options parseCommandLine(int argc, char** argv);

}  // namespace bh::app
