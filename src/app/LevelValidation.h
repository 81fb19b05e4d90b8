#pragma once
// `--validate-levels`: every level template is checked (the template check, zombies on the
// navigation mesh, a path to the target, conveyors ending over a "PlatformEnd") and then played by
// the autoplayer headless, once per seed, at upgrade level 0 from a fresh store in memory. One line
// per level, then "levels=N cleared=C of T": C runs cleared of the T = N × seeds played. A level
// passes when its checks find nothing, no run logs an error, and at least 80 % of its runs clear it.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "autoplay/LevelSurvey.h"

namespace bh::app {

struct ValidationSettings {
  std::filesystem::path assets;
  // Looked in after `assets` (a test's fixtures over the game's own).
  std::vector<std::filesystem::path> fallbacks;
  // Level templates in play order; empty: the game screen's Game.levelPrefabs.
  std::vector<std::string> levels;
  int seeds = 5;
  std::int64_t firstSeed = 1;
  // Game seconds after which a run that has not ended counts as stuck.
  double longestRun = 180;
};

struct RunResult {
  std::int64_t seed = 0;
  bool cleared = false;
  bool ended = false;
  int missilesUsed = 0;
  double seconds = 0;  // from the first frame of the level to the clear (or the end of the run)
  std::vector<std::string> errors;
};

struct LevelReport {
  int number = 0;
  std::string name;
  autoplay::LevelSurvey survey;
  std::vector<RunResult> runs;
  int clearedRuns() const;
  // Why the level fails; empty when it passes.
  std::vector<std::string> failures() const;
};

struct ValidationReport {
  std::vector<LevelReport> levels;
  std::vector<std::string> problems;  // beyond any one level (the level list could not be read)
  int clearedRuns = 0, runs = 0;
  bool passed() const;
};

// Prints each level's line as it is done, the failures, and the summary line.
ValidationReport validateLevels(const ValidationSettings& settings, std::ostream& out);

// The command line's: exit 0 when every level passes, 1 otherwise.
int runValidation(const Options& options);

}  // namespace bh::app
