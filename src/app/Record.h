#pragma once
// A recorded run: everything that makes it repeat, and how it ended, so that a replay can tell
// whether it ended the same. Read strictly: a damaged or hostile file is refused whole, with one
// message, before anything runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/Input.h"
#include "platform/prefs/PreferenceFile.h"

namespace bh::app {

struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// What the input source gave at one frame, and the screen size from that frame on when it changed.
// Frames between two events repeat the earlier one's input, as a source that saw nothing new would.
struct RecordedFrame {
  std::int64_t frame = 0;
  std::optional<ScreenSize> screen;
  RawInput input;
};

// How the recorded run ended; a replay compares its own end with it.
struct RecordEnd {
  std::int64_t frames = 0;
  std::int64_t logLines = 0;
  std::string logDigest;     // 16 hex digits
  std::int64_t objects = 0;  // in the scene at the end
  std::string sceneDigest;   // 16 hex digits: every object's name, activity and local pose, to the bit
  PreferenceValues prefs;
};

struct Record {
  std::string build;
  std::int64_t clock = 0;  // the pinned clock reading the game seeded its random numbers from
  std::string scene;       // the first scene
  PreferenceValues prefs;  // the store as the run began
  std::string adSettings;  // the ad network's settings file as the run read it (JSON text)
  bool adsCloseThemselves = true;
  float frameTime = 1.0f / 60.0f;  // every frame's delta
  ScreenSize screen;               // before the first frame
  std::vector<RecordedFrame> frames;
  RecordEnd end;
};

// What a record may hold; beyond it the file is refused.
struct RecordLimits {
  static constexpr std::uintmax_t fileBytes = 64u << 20;
  static constexpr std::int64_t frames = 216000LL * 24;  // a day at 60 frames a second
  static constexpr std::size_t events = 2'000'000;
  static constexpr std::size_t fingers = 10;
  static constexpr int fingerId = 63;
  static constexpr std::size_t keys = 32;
  static constexpr std::size_t keyName = 64;
  static constexpr std::size_t text = 256;  // the build and the scene name
  static constexpr std::size_t adSettings = 64u << 10;
  static constexpr int screenSide = 16384;
  static constexpr float position = 1e7f;  // pixels off the screen, either way
};

std::string writeRecord(const Record& record);
// The record, or the reason it is refused.
std::variant<Record, std::string> readRecord(std::string_view text);

bool sameInput(const RawInput& left, const RawInput& right);

}  // namespace bh::app
