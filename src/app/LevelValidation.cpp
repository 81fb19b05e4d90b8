/*
 * Plays levels with the autoplayer in headless engines and turns the outcomes into a pass or fail
 * report. Validator::run takes the level names from the settings or from the game screen, then
 * surveys each level once and plays it once per seed. Each survey and run gets a new in-memory
 * preference store and its own World. The preferences, clock, screen size and Game::ins are shared
 * by the whole process, so runs must follow one another and never overlap. The report types work
 * out failures from the stored results when asked.
 */
#include "app/LevelValidation.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>

#include "app/BuildList.h"
#include "app/EngineSetup.h"
#include "autoplay/Autoplayer.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/Game.h"
#include "play/Level.h"

namespace bh::app {
namespace {

constexpr float frameTime = 1.0f / 60.0f;
// A level passes when at least this share of its runs clears it.
constexpr double clearedShare = 0.8;

// The error lines logged while it lives; the ad network logs from its own thread.
class ErrorLines {
public:
  ErrorLines() {
    // The listener holds this, which is why copying is deleted and the destructor must remove the
    // listener. The lock is needed because the call can come from another thread.
    id_ = log::addListener([this](log::Level level, std::string_view text) {
      if (level != log::Level::Error) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  ~ErrorLines() { log::removeListener(id_); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  std::vector<std::string> lines() const {
    // The caller gets a copy made under the lock, because a listener may still append while the
    // caller walks the list.
    std::lock_guard lock(mutex_);
    return lines_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_ = 0;
};

// A headless engine as the game's own, with the autoplayer pressing through its scripted input.
class World {
public:
  World(const ValidationSettings& validation, const std::filesystem::path& meshCache) {
    Settings settings;
    settings.assets = validation.assets;
    settings.buildList = buildList(Options::Program::Missiles);
    settings.navMeshCache = meshCache;
    ScriptedInput* input = nullptr;
    // scriptedBackends fills in input by reference, so this must come before the autoplayer is
    // built from *input.
    GameSystems systems = addSystems(engine, std::move(settings), scriptedBackends(input));
    for (const auto& folder : validation.fallbacks) systems.assets.addFallback(folder);
    assets = &systems.assets;
    scenes = &systems.scenes;
    bot = &engine.addSystem(std::make_unique<autoplay::Autoplayer>(*input));
  }

  Engine engine;
  Assets* assets = nullptr;
  SceneManager* scenes = nullptr;
  autoplay::Autoplayer* bot = nullptr;
};

// Keeps references to the settings and the output stream, so both must outlive it. The mesh cache
// folder is shared by the Worlds it builds and removed with it.
class Validator {
public:
  Validator(const ValidationSettings& settings, std::ostream& out) : settings_(settings), out_(out) {
    // The process id keeps two validations running side by side from sharing a folder that the
    // first to finish would delete.
    meshCache_ = std::filesystem::temp_directory_path() / ("brimhollow-validate-" + std::to_string(::getpid()));
  }
  ~Validator() {
    // With an error code, a folder that cannot be removed does not throw a filesystem error out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(meshCache_, ignored);
  }

  ValidationReport run() {
    ValidationReport report;
    // The screen a phone held upright has, as headless runs have.
    Screen::setSize(1080, 1920);
    // If the game's list cannot be read, levels_ stays empty, the loop does nothing, and the
    // problem that gameLevels noted makes the report fail.
    levels_ = settings_.levels.empty() ? gameLevels(report) : settings_.levels;
    for (std::size_t index = 0; index < levels_.size(); ++index) {
      LevelReport level = validate(static_cast<int>(index) + 1, levels_[index]);
      // The totals are taken before the report is moved into the list, since the move empties its
      // runs.
      report.clearedRuns += level.clearedRuns();
      report.runs += static_cast<int>(level.runs.size());
      print(level);
      report.levels.push_back(std::move(level));
    }
    for (const std::string& problem : report.problems) out_ << "FAILED: " << problem << '\n';
    out_ << "levels=" << report.levels.size() << " cleared=" << report.clearedRuns << " of " << report.runs << '\n';
    out_.flush();
    // play() leaves the clock pinned to the last seed, so the pin is dropped once the levels are
    // done.
    LocalClock::pin(std::nullopt);
    return report;
  }

private:
  std::vector<std::string> gameLevels(ValidationReport& report) {
    Prefs::install(PreferenceStore::inMemory());
    World world(settings_, meshCache_);
    std::vector<std::string> names;
    if (!world.scenes->loadNow("Game") || !play::Game::ins) {
      report.problems.push_back("the game screen (scene Game) could not be loaded, so its level list is unknown");
      return names;
    }
    // The names are copied out because the World, and the game screen with it, is gone when this
    // returns.
    for (const auto& level : play::Game::ins->levelPrefabs) names.push_back(level.name());
    if (names.empty()) report.problems.push_back("the game screen lists no level templates");
    return names;
  }

  LevelReport validate(int number, const std::string& name) {
    LevelReport level;
    level.number = number;
    level.name = name;
    level.survey = survey(name);
    // A refused level keeps an empty run list: it adds nothing to the totals, and failures()
    // returns its survey problems without a clear count.
    if (level.survey.refused) return level;
    for (int index = 0; index < settings_.seeds; ++index)
      level.runs.push_back(play(number, settings_.firstSeed + index));
    return level;
  }

  autoplay::LevelSurvey survey(const std::string& name) {
    Prefs::install(PreferenceStore::inMemory());
    ErrorLines errors;
    World world(settings_, meshCache_);
    autoplay::LevelSurvey result;
    world.engine.replaceScene(std::make_unique<Scene>("LevelSurvey", -1));
    try {
      const auto level = world.assets->load<Template>(name);
      // Throwing here sends a null template through the same handler as a failed read, so both
      // mark the level refused.
      if (!level) throw std::runtime_error("it names itself");
      result = autoplay::surveyLevel(*level);
    } catch (const std::exception& failure) {
      result.problems.push_back("Level template " + name + " cannot be read: " + failure.what());
      result.refused = true;
    }
    for (const std::string& line : errors.lines()) result.problems.push_back("Level template " + name + ": " + line);
    return result;
  }

  RunResult play(int number, std::int64_t seed) {
    RunResult result;
    result.seed = seed;
    Prefs::install(PreferenceStore::inMemory());
    // The store, the level number and the pinned clock must be in place before the World loads the
    // game screen. The seed enters the run as the pinned time, so two seeds differ only in that
    // value.
    Prefs::setInt(flow::keys::currentLevel, number);
    LocalClock::pin(seed);
    // Declared outside the inner block so that it outlives the World: errors logged while the
    // engine is torn down are counted too.
    ErrorLines errors;
    {
      World world(settings_, meshCache_);
      world.bot->setEnabled(true);
      // If the screen does not load, ended and cleared stay false and the run counts against the
      // level.
      if (world.scenes->loadNow("Game") && play::Game::ins) {
        if (!settings_.levels.empty()) {
          auto& prefabs = play::Game::ins->levelPrefabs;
          // With an explicit list the screen's own templates are replaced, so level number 2 means
          // the second name in levels_ and not the game's second level.
          prefabs.clear();
          for (const std::string& level : levels_)
            prefabs.emplace_back(level, world.assets->load<Template>(level), world.assets);
        }
        playUntilTheEnd(world, result);
      }
    }
    result.errors = errors.lines();
    return result;
  }

  void playUntilTheEnd(World& world, RunResult& result) const {
    const double start = world.engine.clock().frameTime;
    world.engine.runFrame(frameTime);
    // The level is looked up after one frame has run. The pointer is used again after the loop, so
    // the level must live until the run ends; without a level, missilesUsed stays 0.
    const play::Level* level = play::Game::ins->level.get();
    const int supply = level ? level->missileCount : 0;
    while (world.engine.clock().frameTime - start < settings_.longestRun) {
      world.engine.runFrame(frameTime);
      const flow::GameState state = flow::GameManager::ins->gameState;
      if (!flow::isLevelEndedState(state)) continue;
      result.ended = true;
      // An ended state other than these two is a loss: ended is true and cleared stays false,
      // which describe() words as a failure and not as still playing.
      result.cleared = state == flow::GameState::LevelCompletedAnimation || state == flow::GameState::LevelCompleted;
      break;
    }
    result.seconds = world.engine.clock().frameTime - start;
    if (level) result.missilesUsed = supply - level->missileCount;
  }

  void print(const LevelReport& level) {
    out_ << "level " << level.number << " (" << level.name << "): zombies=" << level.survey.zombies
         << " supply=" << level.survey.supply << " cleared=" << level.clearedRuns() << "/" << level.runs.size();
    // The averages cover cleared runs only: clears with 3 and 4 missiles print 3.5, however many
    // the lost runs used. With no clears, dashes are printed and the division by zero is avoided.
    double missiles = 0, seconds = 0;
    for (const RunResult& run : level.runs)
      if (run.cleared) missiles += run.missilesUsed, seconds += run.seconds;
    if (const int cleared = level.clearedRuns(); cleared > 0)
      out_ << std::fixed << std::setprecision(1) << " missiles=" << missiles / cleared << " time=" << seconds / cleared
           << "s" << std::defaultfloat;
    else out_ << " missiles=- time=-";
    out_ << '\n';
    for (const std::string& failure : level.failures())
      out_ << "FAILED level " << level.number << ": " << failure << '\n';
    out_.flush();
  }

  const ValidationSettings& settings_;
  std::ostream& out_;
  std::filesystem::path meshCache_;
  std::vector<std::string> levels_;
};

std::string describe(const RunResult& run) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1);
  if (!run.ended) text << "seed " << run.seed << ": still playing after " << run.seconds << " s";
  else text << "seed " << run.seed << ": failed after " << run.missilesUsed << " missiles at " << run.seconds << " s";
  return text.str();
}

}  // namespace

int LevelReport::clearedRuns() const {
  return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const RunResult& run) { return run.cleared; }));
}

std::vector<std::string> LevelReport::failures() const {
  std::vector<std::string> found = survey.problems;
  for (const RunResult& run : runs)
    for (const std::string& error : run.errors) {
      std::string line = "seed " + std::to_string(run.seed) + " logged an error: " + error;
      // The line carries the seed, so an error repeated within one run is listed once while the
      // same error under another seed gets its own line.
      if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
    }
  if (survey.refused) return found;
  // The share is rounded up: 5 runs need 4 clears, and 7 runs need 6 because 5.6 is not enough.
  // Since 0.8 has no exact binary form, a product could land a hair above a whole number; the
  // small subtraction keeps that from demanding one clear more.
  const auto needed = static_cast<int>(std::ceil(clearedShare * static_cast<double>(runs.size()) - 1e-9));
  // With no runs needed is 0 and the comparison alone would pass, so the empty case is tested
  // separately.
  if (clearedRuns() < needed || runs.empty()) {
    found.push_back("cleared in " + std::to_string(clearedRuns()) + " of " + std::to_string(runs.size()) +
                    " runs; at least " + std::to_string(needed) + " must clear it");
    for (const RunResult& run : runs)
      if (!run.cleared) found.push_back(describe(run));
  }
  return found;
}

bool ValidationReport::passed() const {
  // all_of is true for an empty list, so a report without levels has to be failed explicitly.
  return problems.empty() && !levels.empty() &&
         std::all_of(levels.begin(), levels.end(), [](const LevelReport& level) { return level.failures().empty(); });
}

ValidationReport validateLevels(const ValidationSettings& settings, std::ostream& out) {
  return Validator(settings, out).run();
}

int runValidation(const Options& options) {
  // The report goes to standard output, so console logging is turned off to keep other lines out
  // of it.
  log::setConsoleEnabled(false);
  ValidationSettings settings;
  settings.assets = options.assets ? std::filesystem::path(*options.assets) : Assets::defaultRoot();
  settings.seeds = options.seeds;
  settings.firstSeed = options.seed.value_or(1);
  try {
    return validateLevels(settings, std::cout).passed() ? 0 : exitCannotRun;
  } catch (const std::exception& failure) {
    std::cout << "FAILED: the validation stopped: " << failure.what() << '\n';
    return exitCannotRun;
  }
}

}  // namespace bh::app
