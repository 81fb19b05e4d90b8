// The preference store: typed reads, atomic saves under a kill loop, corrupt and unwritable files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "TestWorld.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("brimhollow-prefs-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  std::string fileText(const std::filesystem::path& path) {
    std::ifstream input(path);
    std::stringstream content;
    content << input.rdbuf();
    return content.str();
  }

  std::filesystem::path folder;
  std::error_code ignored;
  test::LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReopen) {
  auto store = PreferenceStore::open(folder);
  store->setInt("Coins", 120);
  store->setInt("coins", -7);  // keys are case-sensitive
  store->setFloat("Volume", 0.1f);
  store->setFloat("Odd", std::nanf(""));
  store->setFloat("Far", -INFINITY);
  ASSERT_TRUE(store->save());

  auto reopened = PreferenceStore::open(folder);
  EXPECT_EQ(reopened->getInt("Coins"), 120);
  EXPECT_EQ(reopened->getInt("coins"), -7);
  EXPECT_EQ(reopened->getFloat("Volume"), 0.1f) << "floats keep every bit";
  EXPECT_TRUE(std::isnan(reopened->getFloat("Odd")));
  EXPECT_EQ(reopened->getFloat("Far"), -INFINITY);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PreferenceStoreTest, AKeyOfTheOtherTypeReadsAsTheDefault) {
  auto store = PreferenceStore::inMemory();
  store->setInt("Level", 4);
  EXPECT_EQ(store->getFloat("Level", 2.5f), 2.5f);
  EXPECT_EQ(store->getInt("Missing", 9), 9);
  store->setFloat("Level", 1.5f);  // rewriting with the other type replaces the value
  EXPECT_EQ(store->getInt("Level", -1), -1);
  EXPECT_EQ(store->getFloat("Level"), 1.5f);
  store->deleteKey("Level");
  EXPECT_FALSE(store->hasKey("Level"));
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreAndNoError) {
  auto store = PreferenceStore::open(folder / "new" / "deeper");
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->values().ints.empty());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PreferenceStoreTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string corruptions[] = {
      "",                                      // truncated to nothing
      "{\"int\": {\"Coins\": 12",              // torn
      "[1, 2, 3]",                             // not a store
      "{\"int\": {\"Coins\": \"twelve\"}}",    // wrong type
      "{\"int\": {\"Coins\": 99999999999}}",   // beyond 32 bits
      "{\"bool\": {}}",                        // unknown section
  };
  for (const std::string& corrupt : corruptions) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::trunc) << corrupt;
    log.clear();
    auto store = PreferenceStore::open(folder);
    EXPECT_TRUE(store->values().ints.empty()) << corrupt;
    ASSERT_EQ(log.errors().size(), 1u) << corrupt;
    EXPECT_NE(log.errors()[0].find((folder / "prefs.json").string()), std::string::npos) << log.errors()[0];
    EXPECT_EQ(fileText(folder / "prefs.json.corrupt"), corrupt);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    store->setInt("Coins", 1);
    EXPECT_TRUE(store->save()) << "the store goes on and saves a fresh file";
  }
}

TEST_F(PreferenceStoreTest, AnUnwritableFolderGivesAStoreInMemory) {
  if (::geteuid() == 0) {
    // Root ignores folder permissions, so make the data dir's place a plain file instead.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "blocker") << "x";
    auto store = PreferenceStore::open(folder / "blocker" / "data");
    EXPECT_FALSE(store->persistent());
  } else {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto store = PreferenceStore::open(folder / "data");
    EXPECT_FALSE(store->persistent());
  }
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("kept in memory only"), std::string::npos);
}

TEST_F(PreferenceStoreTest, TheInMemoryStoreStillAnswersButReportsThatItDidNotSave) {
  auto store = PreferenceStore::inMemory();
  store->setInt("Coins", 5);
  EXPECT_FALSE(store->save());
  EXPECT_EQ(store->getInt("Coins"), 5);
}

TEST_F(PreferenceStoreTest, ThePlaceOfTheDataFolderFollowsItsSettings) {
  const char* names[] = {"BRIMHOLLOW_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::map<std::string, std::string> saved;
  for (const char* name : names)
    if (const char* value = std::getenv(name)) saved[name] = value;
  ::setenv("HOME", "/home/player", 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("BRIMHOLLOW_DATA_DIR");
  EXPECT_EQ(PreferenceStore::dataDir(std::nullopt), "/home/player/.local/share/brimhollow");
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(PreferenceStore::dataDir(std::nullopt), "/xdg/brimhollow");
  ::setenv("BRIMHOLLOW_DATA_DIR", "/env", 1);
  EXPECT_EQ(PreferenceStore::dataDir(std::nullopt), "/env");
  EXPECT_EQ(PreferenceStore::dataDir(std::filesystem::path("/flag")), "/flag");
  for (const char* name : names) {
    if (saved.contains(name)) ::setenv(name, saved[name].c_str(), 1);
    else ::unsetenv(name);
  }
}

// A child saves an ever larger counter and reports each finished save down a pipe; it is killed at
// a random instant. The file must then be whole and hold at least the last reported value.
TEST_F(PreferenceStoreTest, AKilledSaverLeavesTheOldOrTheNewFileNeverATornOne) {
  std::mt19937 random(2024);
  for (int round = 0; round < 40; ++round) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      auto store = PreferenceStore::open(folder);
      for (std::int32_t counter = store->getInt("Counter") + 1;; ++counter) {
        store->setInt("Counter", counter);
        for (int filler = 0; filler < 50; ++filler) store->setFloat("Filler" + std::to_string(filler), counter * 0.5f);
        if (!store->save()) ::_exit(3);
        if (::write(channel[1], &counter, sizeof counter) != sizeof counter) ::_exit(4);
      }
    }
    ::close(channel[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own with status " << status;
    std::int32_t confirmed = 0, reported = 0;
    while (::read(channel[0], &reported, sizeof reported) == sizeof reported) confirmed = reported;
    ::close(channel[0]);

    if (!std::filesystem::exists(folder / "prefs.json")) {
      ASSERT_EQ(confirmed, 0) << "a finished save was lost";
      continue;
    }
    const auto values = PreferenceStore::parse(fileText(folder / "prefs.json"));
    ASSERT_TRUE(values.has_value()) << "torn file in round " << round;
    const std::int32_t stored = values->ints.at("Counter");
    ASSERT_GE(stored, confirmed) << "round " << round;
    ASSERT_EQ(values->floats.at("Filler49"), stored * 0.5f) << "the file mixes two saves";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt"));
}

}  // namespace
}  // namespace bh
