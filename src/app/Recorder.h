#pragma once
// A recorded run, from the command line's --record FILE: it notes what the run starts from, stands
// between the input backend and the engine, counts the game's log lines and writes the record when
// the run ends.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/Digest.h"
#include "app/EngineSetup.h"
#include "app/Record.h"

namespace bh {
class Engine;
}

namespace bh::app {

class RecordingInput;

// The game's log lines of a run: those written while the first scene loads and inside frames. Lines
// the host writes between frames (a script's own errors) are not the game's and are left out, so a
// replay, which has no script, writes the same lines.
class LogDigest {
public:
  explicit LogDigest(const Engine& engine);
  ~LogDigest();
  LogDigest(const LogDigest&) = delete;
  LogDigest& operator=(const LogDigest&) = delete;

  // Around the load of the first scene, which happens before any frame.
  void setLoading(bool loading) { loading_ = loading; }
  std::int64_t lines() const;
  std::string hex() const;

private:
  const Engine& engine_;
  bool loading_ = false;
  mutable std::mutex mutex_;  // the ad network's answers log from its own thread
  std::int64_t lines_ = 0;
  Digest digest_;
  int listener_ = -1;
};

// The scene as it stands: how many objects, and a digest of each one's name, activity and local pose
// (position, rotation, scale) bit for bit, in tree order. Physics, navigation and animation all end
// in poses, so a replay that drifted anywhere shows here even when no log line differs.
struct SceneState {
  std::int64_t objects = 0;
  std::string digest;
};
SceneState sceneState(Engine& engine);

class Recorder {
public:
  // Notes the run's start: the pinned clock, the build, the store's values, the ad settings, the screen.
  Recorder(std::string file, const Options& options, const Settings& settings);
  ~Recorder();

  // Puts the recording between the backend and the engine.
  std::unique_ptr<InputSource> wrap(std::unique_ptr<InputSource> backend);
  // Starts counting log lines; the engine must have its systems.
  void start(const Engine& engine);
  LogDigest& log() { return *log_; }
  // Writes the record with the run's end (frames run, log lines, the store's values now). False, with
  // an error line, when the file cannot be written.
  bool finish(Engine& engine);

private:
  std::string file_;
  Record record_;
  RecordingInput* input_ = nullptr;
  std::unique_ptr<LogDigest> log_;
};

// The game's systems (addGameSystems), with the run recorded between the input backend and the engine
// when --record asks for it; `recorder` is then set.
SceneManager& addGameSystemsRecorded(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                                     Backends backends, AdPlay adPlay, std::unique_ptr<Recorder>& recorder);

// Loads the run's first scene, counting its lines as the game's when the run is recorded.
bool loadFirstScene(SceneManager& scenes, const Options& options, Recorder* recorder);

}  // namespace bh::app
