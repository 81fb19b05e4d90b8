/*
 * Turns argv into a checked Options or ends the process. CLI11 fills the fields and checks single
 * values; the rules between options follow by hand, and a broken one goes through refuse. Their
 * order matters: headless is settled from --script and --window before the --screenshot and
 * --record rules read it. The checks that touch the disk come last, once the combination of
 * options is known to be valid.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/prefs/DurableFile.h"

namespace bh::app {
namespace {

// Game seconds: a NaN or an infinity would never be reached, so they are refused with the rest.
const CLI::Validator gameSeconds(
    [](const std::string& text) {
      double value = 0;
      // A NaN compares false with 0, so the isfinite test is what stops it.
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0)
        return "expected a finite number of seconds, 0 or more, got " + text;
      // A CLI11 validator accepts by returning an empty string; other text is the error to print.
      return std::string();
    },
    "SECONDS");

// CLI11 saturates an integer out of range; a seed that is not the one given is refused instead.
const CLI::Validator wholeNumber(
    [](const std::string& text) {
      std::int64_t value = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops without an error at the first character it cannot use, so the end is
      // compared too: "12abc" gives 12 with the end at the "a". 9223372036854775808, one past the
      // largest value, sets the error instead.
      if (error != std::errc() || end != text.data() + text.size())
        return "expected a whole number from -2^63 to 2^63 - 1, got " + text;
      return std::string();
    },
    "INTEGER");

[[noreturn]] void refuse(const std::string& message) {
  std::cerr << message << "\nRun with --help for more information.\n";
  std::exit(exitBadUsage);
}

// The record is written when the run ends; a path it cannot be written to is refused before the run,
// not after an hour of play. The file itself is not touched.
void checkRecordFile(const std::string& file) {
  std::error_code error;
  // symlink_status does not follow links, so a link is refused even when it points to a regular
  // file. A path that does not exist yet passes.
  const auto status = std::filesystem::symlink_status(file, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    refuse("--record: " + file + " is not a regular file");
  std::filesystem::path probe;
  std::string failure;
  // Creating a temporary file for this path is the test, which leaves an earlier record as it was.
  const int descriptor = durable::createTemporary(file, probe, failure);
  if (descriptor < 0) refuse("--record: " + file + " cannot be written: " + failure);
  ::close(descriptor);
  // Passing error keeps a failed removal from throwing.
  std::filesystem::remove(probe, error);
}

}  // namespace

Options parseCommandLine(int argc, char** argv) {
  Options options;
  CLI::App cli{"Brimhollow: a 3D physics game"};
  cli.add_flag("--headless", options.headless, "Run without window or sound (fixed frame time of 1/60 s)");
  cli.add_flag("--demo", options.demo, "Start at the engine's demo scene instead of the game's start-up screen");
  cli.add_option("--script", options.script,
                 "Run an automation script (a file, or - for stdin); headless unless --window");
  cli.add_flag("--window", options.window, "With --script: run it in a window, so its `screenshot` lines work");
  cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and settings");
  cli.add_option("--seed", options.seed, "Pin the clock reading the game seeds its random numbers from")
      ->check(wholeNumber);
  cli.add_option("--assets", options.assets, "Asset folder (default: the one the game was built with)");
  cli.add_option("--seconds", options.seconds, "Headless without a script: stop after this many game seconds")
      ->check(gameSeconds);
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of what the player sees, then exit (needs the window)");
  cli.add_option("--at", options.at, "Game seconds at which --screenshot is taken (default 0: the first frame)")
      ->check(gameSeconds);
  cli.add_option("--record", options.record,
                 "Write what makes this run repeat to a file (in the window, frames then take 1/60 s each)");
  cli.add_option("--replay", options.replay,
                 "Play a recorded run back headless and check that it ends as recorded (in --data-dir if new)");
  // Plain locals, because CLI11 sets one bool per flag while Options holds a single program; they
  // are folded into it after parsing.
  bool blockMelt = false;
  bool effects = false;
  cli.add_flag("--blockmelt", blockMelt, "Play the block-melt puzzle instead of the missile game");
  cli.add_flag("--effects", effects,
               "Run the effects viewer, which browses the visual-effect templates, instead of the missile game");
  cli.add_flag("--bot", options.bot, "Let the autoplayer play (it presses as a player would)");
  cli.add_flag("--validate-levels", options.validateLevels,
               "Check every level template and play each with the autoplayer headless, then exit "
               "(0 when every level is cleared in at least 80 % of its runs)");
  cli.add_option("--seeds", options.seeds, "With --validate-levels: runs per level, seeds from --seed (default 1)")
      ->check(CLI::Range(1, 1000));
  cli.footer(
      "Exit codes: 0 success, 1 the game could not run (bad assets, an unexpected failure),\n"
      "2 a bad command line, a bad script line, or a replay refused (another build, a damaged file),\n"
      "3 a replay that did not end as its recording did.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int printed = cli.exit(error);  // prints the help, or the error on stderr
    // --help also arrives as a ParseError, with exit code 0. CLI11's own nonzero codes are all
    // replaced by exitBadUsage.
    std::exit(printed == 0 ? 0 : exitBadUsage);
  }
  if (blockMelt && effects) refuse("--blockmelt and --effects cannot be combined: each runs its own scenes");
  if (blockMelt) options.program = Program::BlockMelt;
  if (effects) options.program = Program::Effects;
  if (options.window && !options.script) refuse("--window goes with --script");
  // seeds has a default of 5, so its value cannot tell whether the option was given; the parser's
  // count can.
  if (cli.count("--seeds") && !options.validateLevels) refuse("--seeds goes with --validate-levels");
  if (options.validateLevels &&
      (options.script || options.screenshot || options.demo || options.bot || options.record || options.replay))
    refuse(
        "--validate-levels runs by itself; it cannot be combined with --script, --screenshot, --demo, --bot, --record "
        "or --replay");
  // The two flags are not both set here, so blockMelt alone decides which name the message uses.
  if (options.program != Program::Missiles && (options.demo || options.bot || options.validateLevels))
    refuse(std::string(blockMelt ? "--blockmelt" : "--effects") +
           " runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels");
  // Must come before the next line, which overwrites headless: after it, a script with both flags
  // would look the same as one with --window alone.
  if (options.script && options.headless && options.window) refuse("--window cannot be combined with --headless");
  if (options.script) options.headless = !options.window;
  // headless is now also true for a script without --window, which is why the message names
  // --script as well.
  if (options.screenshot && options.headless)
    refuse("--screenshot needs the window; it cannot be combined with --headless or --script");
  // What still reaches this check is a script run in a window.
  if (options.screenshot && options.script)
    refuse("--screenshot cannot be combined with --script; the script's `screenshot` lines take them");
  if (options.replay) {
    if (options.record) refuse("--replay cannot be combined with --record");
    // seed and seconds are optionals tested for presence, so even --seed 0 counts as given and is
    // refused.
    if (options.script || options.window || options.screenshot || options.demo || options.seed || options.seconds ||
        options.bot || options.program != Program::Missiles)
      refuse("--replay takes only --data-dir and --assets: the record holds the rest of the run");
    options.headless = true;
  }
  // A script without --window has become headless by now and passes because it has a script; a
  // windowed run passes because headless is false.
  if (options.record && options.headless && !options.script && !options.seconds)
    refuse("--record headless needs --script or --seconds, so that the run ends and the record is written");
  if (options.record) checkRecordFile(*options.record);
  std::error_code error;
  // With the error argument, a path that cannot be examined counts as no folder and is refused
  // here instead of throwing.
  if (options.assets && !std::filesystem::is_directory(*options.assets, error))
    refuse("--assets: " + *options.assets + " is not a folder");
  return options;
}

}  // namespace bh::app
