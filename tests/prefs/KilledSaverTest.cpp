// A child opens the store and saves an ever larger counter in a loop, reporting each save that
// returned true down a pipe; it is killed at a random instant, hundreds of times. Between runs the
// folder is given what killed runs and damage leave behind: stale temporary files (one a planted
// link) and bad entries. No confirmed save may be lost, and no file may be torn or mixed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "PrefsFixture.h"
#include "platform/prefs/PreferenceFile.h"

namespace bh::test {
namespace {

constexpr int rounds = 300;
constexpr int fillers = 50;

class KilledSaverTest : public PrefsFixture {
protected:
  [[noreturn]] static void saveForever(int channel, const std::filesystem::path& folder) {
    auto store = PreferenceStore::open(folder);
    for (std::int32_t counter = store->getInt("Counter") + 1;; ++counter) {
      store->setInt("Counter", counter);
      for (int filler = 0; filler < fillers; ++filler)
        store->setFloat("Filler" + std::to_string(filler), counter * 0.5f);
      if (!store->save()) ::_exit(3);
      if (::write(channel, &counter, sizeof counter) != sizeof counter) ::_exit(4);
    }
  }

  void plantStaleTemporaries(std::mt19937& random, const std::filesystem::path& victim) {
    writeText(folder / ("prefs.json.tmp-" + std::to_string(random())), "{\"int\": {\"Counter\": 99999");
    writeText(folder / "prefs.json.tmp-", "");
    std::error_code ignored;
    std::filesystem::create_symlink(victim, folder / ("prefs.json.tmp-" + std::to_string(random())), ignored);
  }

  // Adds entries a reader must drop, keeping every good one.
  bool damage() {
    if (!std::filesystem::exists(file)) return false;
    nlohmann::json stored = nlohmann::json::parse(fileText(file));
    stored["int"]["Broken"] = "not a number";
    stored["float"]["Huge"] = 1e300;
    stored["extra"] = {{"x", 1}};
    writeText(file, stored.dump());
    return true;
  }
};

TEST_F(KilledSaverTest, NoConfirmedSaveIsLostAndNoFileIsTorn) {
  const std::filesystem::path victim = std::filesystem::path(folder.string() + "-victim");
  writeText(victim, "not to be touched");
  std::mt19937 random(2024);
  std::int32_t highestConfirmed = 0;
  int damagedStarts = 0;
  for (int round = 0; round < rounds; ++round) {
    const int plan = std::uniform_int_distribution<int>(0, 3)(random);
    if (plan & 1) plantStaleTemporaries(random, victim);
    if ((plan & 2) && damage()) ++damagedStarts;

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      saveForever(channel[1], folder);
    }
    ::close(channel[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own with status " << status;
    for (std::int32_t reported = 0; ::read(channel[0], &reported, sizeof reported) == sizeof reported;)
      highestConfirmed = std::max(highestConfirmed, reported);
    ::close(channel[0]);

    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(highestConfirmed, 0) << "a finished save was lost in round " << round;
      continue;
    }
    // Killed before start-up finished, the child may leave the planted damage; good entries must hold.
    const PreferenceReading reading = readPreferences(fileText(file));
    ASSERT_TRUE(reading.values.has_value()) << "torn file in round " << round;
    const std::int32_t stored = reading.values->ints.at("Counter");
    ASSERT_GE(stored, highestConfirmed) << "a confirmed save was lost in round " << round;
    ASSERT_EQ(reading.values->floats.at("Filler" + std::to_string(fillers - 1)), stored * 0.5f)
        << "the file mixes two saves in round " << round;
  }
  ASSERT_GT(highestConfirmed, 0) << "no save ever finished: the rounds are too short to test anything";

  auto store = PreferenceStore::open(folder);
  EXPECT_GE(store->getInt("Counter"), highestConfirmed);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(namesStartingWith(folder, "prefs.json.tmp-").empty()) << "start-up removes stale temporary files";
  EXPECT_EQ(fileText(victim), "not to be touched");
  // Damaged files were kept aside before they were replaced, each under its own name.
  const auto copies = namesStartingWith(folder, "prefs.json.corrupt");
  EXPECT_GT(copies.size(), 0u) << damagedStarts << " damaged starts, none kept aside";
  for (const std::string& copy : copies)
    EXPECT_NE(fileText(folder / copy).find("not a number"), std::string::npos) << copy;
  std::filesystem::remove(victim);
}

}  // namespace
}  // namespace bh::test
