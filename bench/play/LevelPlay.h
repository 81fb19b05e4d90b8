#pragma once
// What the level-play benchmarks share: a data folder of their own for the game's store and mesh
// cache, the saved level chosen before the game screen loads, and the player's presses at zombies.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bh {
class ScriptedInput;
}

namespace bh::bench {

// A fresh folder under the temporary folder; the game's store opens in it while it lives, as the
// game's does in its data folder, and goes back to memory only afterwards.
class BenchDataFolder {
public:
  explicit BenchDataFolder(const std::string& name);
  ~BenchDataFolder();
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// The level the next load of "Game" plays, saved as the game saves it.
void chooseLevel(std::int32_t level);

// Presses where the camera sees the feet of the first zombie still standing and on screen, as a
// player aims at it; false when there is none.
bool pressAtLiveZombie(ScriptedInput& input);

// The level is running and its launcher still has missiles.
bool missilesRemain();

// Counts error lines while it lives and keeps the first, so a benchmark can say the game failed
// instead of timing a broken run; the console stays quiet (the game logs every level it loads).
class ErrorCount {
public:
  ErrorCount();
  ~ErrorCount();
  ErrorCount(const ErrorCount&) = delete;
  ErrorCount& operator=(const ErrorCount&) = delete;
  int count() const { return count_; }
  const std::string& first() const { return first_; }
  // After an error line, skips the benchmark saying "`who` logged an error: <first line>" and
  // returns true, so a broken run is never reported as a timing.
  bool skip(benchmark::State& state, const std::string& who) const;

private:
  int id_;
  int count_ = 0;
  std::string first_;
};

}  // namespace bh::bench
