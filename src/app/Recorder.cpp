/*
 * Captures what a run starts from, follows it while it plays, and writes both to one record when
 * it ends. Recorder's constructor copies the starting state, wrap() puts a RecordingInput in front
 * of the real input, start() begins digesting log lines, and finish() adds the end state and
 * saves. They must run in that order, because finish() reads through the input pointer wrap() kept
 * and the LogDigest start() made. sceneState() and LogDigest do not depend on Recorder, so a
 * replay can measure its own end in the same way.
 */
#include "app/Recorder.h"

#include <cstdio>
#include <cstring>

#include "app/BuildId.h"
#include "app/BuildList.h"
#include "app/RecordingInput.h"
#include "platform/ads/NetworkSettingsFile.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::app {

LogDigest::LogDigest(const Engine& engine) : engine_(engine) {
  listener_ = log::addListener([this](log::Level level, std::string_view text) {
    if (!loading_ && !engine_.inFrame()) return;
    const std::lock_guard lock(mutex_);
    ++lines_;
    // The level is digested with the text, so the same words logged as a warning instead of an
    // error give another digest.
    digest_.add(log::levelName(level));
    digest_.add(" ");
    digest_.add(text);
    digest_.add("\n");
  });
}

LogDigest::~LogDigest() { log::removeListener(listener_); }

std::int64_t LogDigest::lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

std::string LogDigest::hex() const {
  const std::lock_guard lock(mutex_);
  return digest_.hex();
}

namespace {

// Walks the tree depth first, adding each transform before its children and counting it in
// `objects`, which the caller must start at zero.
void addObject(Digest& digest, std::int64_t& objects, const Transform& transform) {
  ++objects;
  const GameObject& object = transform.gameObject();
  digest.add(object.name());
  digest.add(object.activeSelf() ? std::string_view("+") : std::string_view("-"));
  for (float value :
       {transform.localPosition().x, transform.localPosition().y, transform.localPosition().z,
        transform.localRotation().x, transform.localRotation().y, transform.localRotation().z,
        transform.localRotation().w, transform.localScale().x, transform.localScale().y, transform.localScale().z})
    digest.add(value);
  // The braces put the tree's shape into the digest: siblings b and c under a give a{b{}c{}},
  // while c moved under b gives a{b{c{}}}, even if every pose is the same.
  digest.add(std::string_view("{"));
  for (int child = 0; child < transform.childCount(); ++child) addObject(digest, objects, transform.child(child));
  digest.add(std::string_view("}"));
}

}  // namespace

SceneState sceneState(Engine& engine) {
  Digest digest;
  SceneState state;
  digest.add(engine.scene().name());
  for (const GameObject* root : engine.scene().roots()) addObject(digest, state.objects, root->transform());
  state.digest = digest.hex();
  return state;
}

// Must run before the game's systems are added, since the store's values and the screen size are
// taken as they stand now. The frame time keeps its default of 1/60 s.
Recorder::Recorder(std::string file, const Options& options, const Settings& settings) : file_(std::move(file)) {
  record_.build = buildId(settings.assets, Assets::defaultGeneratedRoot());
  record_.clock = LocalClock::ticks();  // pinned by prepareProcess for a recorded run
  record_.scene = firstScene(options);
  record_.prefs = Prefs::store().values();
  record_.adSettings = ads::networkSettingsText(settings.adOptions.settings);
  record_.adsCloseThemselves = settings.adOptions.adsCloseThemselves;
  record_.screen = {Screen::width(), Screen::height()};
}

Recorder::~Recorder() = default;

std::unique_ptr<InputSource> Recorder::wrap(std::unique_ptr<InputSource> backend) {
  auto recording = std::make_unique<RecordingInput>(std::move(backend), record_.screen);
  // The engine's side owns the source; this is only a borrowed pointer, so that source must still
  // be alive when finish() runs.
  input_ = recording.get();
  return recording;
}

// Made after the systems, so what they log while being added is not counted; a replay makes its
// digest at the same point.
void Recorder::start(const Engine& engine) { log_ = std::make_unique<LogDigest>(engine); }

bool Recorder::finish(Engine& engine) {
  const SceneState scene = sceneState(engine);
  record_.end.objects = scene.objects;
  record_.end.sceneDigest = scene.digest;
  record_.frames = input_->take();
  // This is the number of polls, not the length of the list just taken, so a run of 600 frames
  // with three input changes gives 600 here.
  record_.end.frames = input_->frames();
  record_.end.logLines = log_->lines();
  record_.end.logDigest = log_->hex();
  record_.end.prefs = Prefs::store().values();
  std::string failure;
  if (!durable::replace(file_, writeRecord(record_), failure)) {
    log::error("The recording was not written to " + file_ + ": " + failure);
    return false;
  }
  log::info("Recorded " + std::to_string(record_.end.frames) + " frames to " + file_);
  return true;
}

SceneManager& addGameSystemsRecorded(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                                     Backends backends, AdPlay adPlay, std::unique_ptr<Recorder>& recorder) {
  Settings settings = gameSettings(options, dataDir, adPlay);
  if (options.record) {
    // The recorder reads the settings and wraps the input before both are moved into addSystems.
    recorder = std::make_unique<Recorder>(*options.record, options, settings);
    backends.input = recorder->wrap(std::move(backends.input));
  }
  SceneManager& scenes = addSystems(engine, std::move(settings), std::move(backends)).scenes;
  if (recorder) recorder->start(engine);
  return scenes;
}

bool loadFirstScene(SceneManager& scenes, const Options& options, Recorder* recorder) {
  if (recorder) recorder->log().setLoading(true);
  const bool loaded = scenes.loadNow(firstScene(options));
  if (recorder) recorder->log().setLoading(false);
  return loaded;
}

}  // namespace bh::app
