/*
 * Runs a recorded game again without a window and compares its end with the recorded one.
 * runReplay reads the record, checks the build and prepares a folder; play() restores the starting
 * state there, feeds the recorded input to a new engine for the recorded number of frames, and
 * passes the result to judge(). A problem found on the way is thrown as a Refusal, which runReplay
 * turns into one error line and an exit code. The clock, the preference store and the screen size
 * are process-wide, so play() sets them before the engine loads a scene.
 */
#include "app/Replay.h"

#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/BuildId.h"
#include "app/BuildList.h"
#include "app/EngineSetup.h"
#include "app/Record.h"
#include "app/Recorder.h"
#include "app/RecordingInput.h"
#include "platform/ads/NetworkSettingsFile.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::app {
namespace {

// Thrown by the helpers below and caught in runReplay. The message finishes the sentence "Cannot
// replay FILE: ...", so it starts in lower case and has no full stop.
struct Refusal {
  std::string message;
};

Record readRecordFile(const std::string& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) throw Refusal{"no such file"};
  if (!std::filesystem::is_regular_file(status)) throw Refusal{"not a regular file"};
  // The size is checked before the content is read into memory. A file of exactly 64 MiB still
  // passes, and a failed file_size returns the largest uintmax_t, so it is refused here too.
  if (std::filesystem::file_size(file, error) > RecordLimits::fileBytes) throw Refusal{"larger than 64 MiB"};
  const durable::FileRead read = durable::readRegular(file);
  if (read.status != durable::FileRead::Status::Read) throw Refusal{"cannot be read: " + read.reason};
  auto record = readRecord(read.content);
  if (auto* reason = std::get_if<std::string>(&record)) throw Refusal{"the file is damaged: " + *reason};
  return std::get<Record>(std::move(record));
}

// The replay's data folder: --data-dir if it is new or empty (a replay must not play over a player's
// progress), else a fresh temporary folder that goes when the replay ends.
class ReplayFolder {
public:
  // A chosen folder is kept afterwards, because temporary_ stays false. One that cannot be listed
  // counts as not empty and is refused.
  explicit ReplayFolder(const std::optional<std::string>& chosen) {
    std::error_code error;
    if (chosen) {
      path_ = *chosen;
      if (std::filesystem::exists(path_, error) &&
          (!std::filesystem::is_directory(path_, error) || !std::filesystem::is_empty(path_, error)))
        throw Refusal{"--data-dir " + *chosen +
                      " is not a new or empty folder, and a replay writes its own preferences"};
      std::filesystem::create_directories(path_, error);
      if (error) throw Refusal{"--data-dir " + *chosen + " cannot be made: " + error.message()};
      return;
    }
    // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable string,
    // and `pattern` then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brimhollow-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw Refusal{"no temporary folder can be made for its preferences"};
    path_ = pattern;
    temporary_ = true;
  }
  ~ReplayFolder() {
    if (!temporary_) return;
    Prefs::install(PreferenceStore::inMemory());  // lets go of the folder's lock
    std::error_code error;
    // The overload with an error code reports file system errors there instead of throwing, which
    // a destructor must not do.
    std::filesystem::remove_all(path_, error);
  }
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
  bool temporary_ = false;
};

// The data folder as the recorded run began: its preferences and its ad settings.
void writeStartingFiles(const Record& record, const std::filesystem::path& folder) {
  // play() calls this before it opens the store in the same folder. The second file is tried only
  // if the first was written, so `failure` holds the reason of the one that failed.
  std::string failure;
  if (!durable::replace(folder / "prefs.json", writePreferences(record.prefs), failure) ||
      !durable::replace(folder / "ads.json", record.adSettings, failure))
    throw Refusal{"its starting files cannot be written: " + failure};
}

// Lists each differing key with both values: 5 coins replayed against 7 recorded reads "Coins 5
// (recorded: 7)". The first pass over `mine` finds changed keys and those the record lacks, the
// second finds keys only the record has.
std::string describeDifference(const PreferenceValues& replayed, const PreferenceValues& recorded) {
  std::vector<std::string> keys;
  auto compare = [&keys](const auto& mine, const auto& theirs, auto text) {
    for (auto& [key, value] : mine) {
      auto found = theirs.find(key);
      if (found == theirs.end()) keys.push_back(key + " " + text(value) + " (recorded: absent)");
      else if (text(value) != text(found->second))
        keys.push_back(key + " " + text(value) + " (recorded: " + text(found->second) + ")");
    }
    for (auto& [key, value] : theirs)
      if (!mine.contains(key)) keys.push_back(key + " absent (recorded: " + text(value) + ")");
  };
  compare(replayed.ints, recorded.ints, [](std::int32_t value) { return std::to_string(value); });
  compare(replayed.floats, recorded.floats, [](float value) { return formatFloat(value); });
  std::string text;
  // Integers come before floats, and the list stops at ten: twelve differences show ten and then
  // "and 2 more".
  for (std::size_t i = 0; i < keys.size() && i < 10; ++i) text += (i ? ", " : "") + keys[i];
  if (keys.size() > 10) text += " and " + std::to_string(keys.size() - 10) + " more";
  return text;
}

// Makes all three comparisons before reporting, so one error line names everything that differs.
// The log and the scene are each compared by count and by digest, as equal counts can hide
// different content.
int judge(const Record& record, const LogDigest& digest, const SceneState& scene) {
  const PreferenceValues& prefs = Prefs::store().values();
  // Logged before the digest is read, yet not counted in it, since loading is off and no frame is
  // running.
  log::info("Replayed " + std::to_string(record.end.frames) + " frames: Coins " +
            std::to_string(Prefs::getInt("Coins")) + ", CurrentLevel " + std::to_string(Prefs::getInt("CurrentLevel")));
  std::vector<std::string> differences;
  if (digest.lines() != record.end.logLines || digest.hex() != record.end.logDigest)
    differences.push_back("the log (" + std::to_string(digest.lines()) + " lines, " +
                          std::to_string(record.end.logLines) + " recorded)");
  if (scene.objects != record.end.objects || scene.digest != record.end.sceneDigest)
    differences.push_back("the scene (" + std::to_string(scene.objects) + " objects, " +
                          std::to_string(record.end.objects) + " recorded" +
                          (scene.objects == record.end.objects ? ", not where they were)" : ")"));
  if (!sameValues(prefs, record.end.prefs))
    differences.push_back("the preferences (" + describeDifference(prefs, record.end.prefs) + ")");
  if (differences.empty()) {
    log::info("The replay ended as recorded: the same " + std::to_string(digest.lines()) + " log lines, the same " +
              std::to_string(scene.objects) + " objects where they were, and the same preferences");
    return 0;
  }
  std::string text;
  for (auto& difference : differences) text += (text.empty() ? "" : "; ") + difference;
  log::error("The replay ended differently from its recording: " + text);
  return exitReplayDiffers;
}

int play(const Record& record, const Options& options, const std::filesystem::path& folder) {
  writeStartingFiles(record, folder);
  LocalClock::pin(record.clock);
  Prefs::openIn(folder);
  // Reads the values back from the opened store, so a replay never starts from preferences other
  // than the recorded ones.
  if (!sameValues(Prefs::store().values(), record.prefs))
    throw Refusal{"its preferences could not be set up in " + folder.string()};
  Options replaying = options;
  replaying.demo = record.scene == "Demo";
  // The first scene tells which program was recorded.
  for (Options::Program program : {Options::Program::BlockMelt, Options::Program::Effects})
    if (record.scene == buildList(program).front()) replaying.program = program;
  // The scene name comes from the file, so the options worked out from it must lead back to the
  // same name; a scene that opens no program is refused.
  if (firstScene(replaying) != record.scene) throw Refusal{"the file is damaged: scene: not a first scene"};

  Settings settings = gameSettings(replaying, folder, AdPlay::Headless);
  // Compared as parsed JSON, so spacing and the order of keys do not count as a difference.
  if (nlohmann::json::parse(ads::networkSettingsText(settings.adOptions.settings)) !=
      nlohmann::json::parse(record.adSettings))
    throw Refusal{"the file is damaged: ads: not the ad network's settings"};
  // Taken from the record and not from the headless default, because the recorded run may have
  // been played in a window with other ad behaviour.
  settings.adOptions.adsCloseThemselves = record.adsCloseThemselves;
  ScriptedInput* unused = nullptr;
  Backends backends = scriptedBackends(unused);
  // Takes the place of the scripted input, which is why `unused` is never read. Its constructor
  // also sets the screen to the recorded starting size, before the systems are added.
  backends.input = std::make_unique<ReplayInput>(record.frames, record.screen);

  Engine engine;
  SceneManager& scenes = addSystems(engine, std::move(settings), std::move(backends)).scenes;
  // Declared after the engine, so it is destroyed first and removes its listener while the engine
  // it refers to still exists.
  LogDigest digest(engine);
  digest.setLoading(true);
  const bool loaded = scenes.loadNow(record.scene);
  digest.setLoading(false);
  if (!loaded) return exitCannotRun;
  // Every frame gets the recorded frame time, so the speed of this machine does not change the
  // result.
  for (std::int64_t frame = 0; frame < record.end.frames; ++frame) engine.runFrame(record.frameTime);
  return judge(record, digest, sceneState(engine));
}

}  // namespace

int runReplay(const std::string& file, const Options& options) {
  try {
    const Record record = readRecordFile(file);
    const std::filesystem::path assets =
        options.assets ? std::filesystem::path(*options.assets) : Assets::defaultRoot();
    const std::string build = buildId(assets, Assets::defaultGeneratedRoot());
    // Checked before any folder is made, so a record from another build leaves nothing on the
    // disk.
    if (record.build != build)
      throw Refusal{"it was recorded by build \"" + record.build + "\", and this is build \"" + build + "\""};
    // Outlives the engine, which is local to play(), so the folder is cleared only after the
    // engine has gone, also when play() throws.
    const ReplayFolder folder(options.dataDir);
    return play(record, options, folder.path());
  } catch (const Refusal& refusal) {
    log::error("Cannot replay " + file + ": " + refusal.message);
    return exitBadUsage;
  }
}

}  // namespace bh::app
