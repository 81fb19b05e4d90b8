// The preference store: typed reads, where it lives, and what it does with files it cannot read,
// folders it cannot write, folders another copy holds, planted links and failing saves.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>

#include "PrefsFixture.h"

namespace bh::test {
namespace {

// The fixture gives each test a new `folder`, the path `file` for `folder / "prefs.json"`, and its
// own `log`. Most tests follow one pattern: open a store, change it, save, then compare the return
// value, the logged errors and what is really on disk. Where a check indexes `log.errors()`, an
// ASSERT on the size usually comes first, because indexing an empty list would end the test run
// instead of failing one test.
class PreferenceStoreTest : public PrefsFixture {};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReopen) {
  auto store = PreferenceStore::open(folder);
  store->setInt("Coins", 120);
  store->setInt("coins", -7);  // keys are case-sensitive
  store->setFloat("Volume", 0.1f);
  // NaN and infinity have no form in standard JSON numbers, so they test that the file format has
  // its own way to carry them. NaN also differs from itself, which is why it is checked with
  // `isnan` below and not with EXPECT_EQ.
  store->setFloat("Odd", std::nanf(""));
  store->setFloat("Far", -INFINITY);
  ASSERT_TRUE(store->save());
  store.reset();  // the folder's lock goes with it

  auto reopened = PreferenceStore::open(folder);
  EXPECT_EQ(reopened->getInt("Coins"), 120);
  EXPECT_EQ(reopened->getInt("coins"), -7);
  EXPECT_EQ(reopened->getFloat("Volume"), 0.1f) << "floats keep every bit";
  EXPECT_TRUE(std::isnan(reopened->getFloat("Odd")));
  EXPECT_EQ(reopened->getFloat("Far"), -INFINITY);
  EXPECT_TRUE(reopened->persistent());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PreferenceStoreTest, AKeyOfTheOtherTypeReadsAsTheDefault) {
  auto store = PreferenceStore::inMemory();
  store->setInt("Level", 4);
  // The stored 4 is not converted to 4.0f: a read of the other type gives back the caller's
  // default, just as a missing key does.
  EXPECT_EQ(store->getFloat("Level", 2.5f), 2.5f);
  EXPECT_EQ(store->getInt("Missing", 9), 9);
  store->setFloat("Level", 1.5f);  // rewriting with the other type replaces the value
  // The default -1 shows that the int entry is gone after `setFloat`; had both types been kept
  // side by side, this would still read 4.
  EXPECT_EQ(store->getInt("Level", -1), -1);
  EXPECT_EQ(store->getFloat("Level"), 1.5f);
  store->deleteKey("Level");
  EXPECT_FALSE(store->hasKey("Level"));
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreAndNoError) {
  // Neither level of this path exists, so a persistent store here means that `open` made the whole
  // chain of folders. A first run must look like this, with no values and nothing logged.
  auto store = PreferenceStore::open(folder / "new" / "deeper");
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->values().ints.empty());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PreferenceStoreTest, TheInMemoryStoreStillAnswersButReportsThatItDidNotSave) {
  auto store = PreferenceStore::inMemory();
  store->setInt("Coins", 5);
  // The false result is how a caller learns that nothing was kept, since this kind of store logs
  // no error. The values must remain readable after it.
  EXPECT_FALSE(store->save());
  EXPECT_EQ(store->getInt("Coins"), 5);
  EXPECT_TRUE(log.errors().empty()) << "a store made in memory on purpose does not complain";
}

// Each step sets one more variable and leaves the earlier ones in place, so every check also
// proves precedence: the explicit argument beats BRIMHOLLOW_DATA_DIR, which beats XDG_DATA_HOME,
// which beats HOME. The application's own folder name is appended to the XDG and HOME paths, while
// the other two are used exactly as given.
TEST_F(PreferenceStoreTest, ThePlaceOfTheDataFolderFollowsItsSettings) {
  const char* names[] = {"BRIMHOLLOW_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  // The environment belongs to the whole process, so the old values are kept and put back at the
  // end. The checks in between are EXPECTs, which carry on after a failure; an ASSERT would return
  // early and leave the changed variables to later tests.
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
    // A name missing from `saved` was not set at the start, so it is unset again; setting it to an
    // empty string would be a different state.
    if (saved.contains(name)) ::setenv(name, saved[name].c_str(), 1);
    else ::unsetenv(name);
  }
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeGivesAStoreInMemory) {
  writeText(folder / "blocker", "x");  // a file where a folder should be stops root too
  auto store = PreferenceStore::open(folder / "blocker" / "data");
  EXPECT_FALSE(store->persistent());
  // Opening logs one error and the failed save below logs a second, so the counts 1 and 2 also
  // show that neither is reported twice.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("kept in memory only"), std::string::npos);
  store->setInt("Coins", 3);
  EXPECT_FALSE(store->save());
  ASSERT_EQ(log.errors().size(), 2u);
  const std::filesystem::path data = folder / "blocker" / "data";
  EXPECT_NE(log.errors()[1].find("Preferences were not saved to " + (data / "prefs.json").string() + ": the folder " +
                                 data.string() + " cannot be created"),
            std::string::npos)
      << log.errors()[1];
}

// Each thing at prefs.json is refused at once, left as it is, and never saved over.
TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftUntouched) {
  // One row per kind of obstacle. `what` serves as the trace label and as the subfolder name,
  // `make` puts the obstacle at the given path and returns false with errno set if it cannot, and
  // `reason` is the exact text expected between the brackets of the error.
  struct Unreadable {
    const char* what;
    std::function<bool(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Unreadable cases[] = {
      {"a FIFO", [](auto& path) { return ::mkfifo(path.c_str(), 0644) == 0; }, "not a regular file"},
      {"a folder", [](auto& path) { return std::filesystem::create_directory(path); }, "not a regular file"},
      // Making a device needs privileges; a link to one reaches the same check without them.
      {"a device",
       [](auto& path) {
         // The expected reason speaks of the file type, so the check has to look at what the link
         // points to and not at the link itself.
         std::filesystem::create_symlink("/dev/null", path);
         return true;
       },
       "not a regular file"},
      // A regular file whose reads fail: the kernel answers reads of an unmapped address with EIO.
      {"a file whose reads fail",
       [](auto& path) {
         // This target counts as a regular file and can be opened, so it gets past the type check
         // and fails at the first read, at offset zero. That covers the read error path, which the
         // other rows do not reach.
         std::filesystem::create_symlink("/proc/self/mem", path);
         return true;
       },
       "Input/output error"},
  };
  for (const Unreadable& unreadable : cases) {
    SCOPED_TRACE(unreadable.what);
    // A folder per case keeps one obstacle, and the lock of one store, from affecting the next
    // case.
    const std::filesystem::path place = folder / unreadable.what;
    std::filesystem::create_directories(place);
    if (!unreadable.make(place / "prefs.json")) {
      // A system that refuses to make one obstacle fails that row alone; the remaining rows still
      // run.
      ADD_FAILURE() << "cannot make " << unreadable.what << " here (" << std::strerror(errno) << ")";
      continue;
    }
    // `symlink_status` does not follow links, so for the linked cases this records the link
    // itself. The comparison at the end of the loop would then notice a link replaced by a regular
    // file.
    const auto type = std::filesystem::symlink_status(place / "prefs.json").type();
    // The log is shared by all rows, so without this the counts of 1 and 2 below would include
    // errors from earlier rows.
    log.clear();
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A store
    // that opened the path in the ordinary way would hang the test at this point.
    auto store = PreferenceStore::open(place);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->values().ints.empty() && store->values().floats.empty());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Preferences file " + (place / "prefs.json").string() + " cannot be read (" +
                                   unreadable.reason +
                                   "); it is left untouched and preferences are kept in memory only");
    store->setInt("Coins", 9);
    // The store accepted the new value in memory, yet the save must refuse, because what lies at
    // the path was never understood.
    EXPECT_FALSE(store->save());
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find("Preferences were not saved to " + (place / "prefs.json").string() +
                                   ": it could not be read at start-up"),
              std::string::npos)
        << log.errors()[1];
    EXPECT_EQ(std::filesystem::symlink_status(place / "prefs.json").type(), type);
    // The file must not be set aside under another name either, since leaving it untouched
    // includes leaving it in place.
    EXPECT_FALSE(std::filesystem::exists(place / "prefs.json.corrupt"));
  }
}

// Permission bits stop only a user without privileges, so the child drops them when run as root.
TEST_F(PreferenceStoreTest, AFileWithoutReadPermissionIsLeftUntouched) {
  const std::string stored = R"({"int": {"Coins": 250}})";
  writeText(file, stored);
  ::chmod(file.c_str(), 0);
  // As root, the child becomes another user, who needs to own the folder so that the file's mode
  // is the one obstacle left. Owning the file does not help it read: mode 0 denies the owner as
  // well. In an unprivileged run both calls do nothing.
  giveToChild(folder);
  giveToChild(file);
  // The child works on its own copy of `log`, so the errors it records do not appear in the
  // parent's. Whatever the parent is to check has to be in the returned text.
  const std::string report = inChild([&] {
    if (!dropPrivileges()) return std::string("cannot drop privileges");
    auto store = PreferenceStore::open(folder);
    // Writing 0 over a stored 250 is the harmful case: if the save went through, the player's
    // coins would be lost. The file is compared with `stored` at the end for that reason.
    store->setInt("Coins", 0);
    const bool saved = store->save();
    return describe(*store, log) + "saved " + std::to_string(saved) + "\n";
  });
  EXPECT_EQ(report,
            "persistent 0\nint Coins 0\n"
            "error Preferences file " +
                file.string() +
                " cannot be read (Permission denied); it is left "
                "untouched and preferences are kept in memory only\n"
                "error Preferences were not saved to " +
                file.string() + ": it could not be read at start-up (Permission denied)\nsaved 0\n");
  ::chmod(file.c_str(), 0644);  // so an unprivileged test process may read it back
  EXPECT_EQ(fileText(file), stored);
}

// The player's progress still reads from a folder that cannot be written; the game says saves won't last.
TEST_F(PreferenceStoreTest, AReadOnlyFolderStillReadsTheStoredValues) {
  writeText(file, R"({"int": {"Coins": 250}, "float": {"Volume": 0.5}})");
  std::filesystem::create_directories(folder / "damaged");
  const std::string damaged = R"({"int": {"Coins": 90, "Level": "two"}})";
  writeText(folder / "damaged" / "prefs.json", damaged);
  // As root the folders stay owned by root, and the child that drops to another user cannot write
  // there. An unprivileged run owns the folders itself, so it has to remove its own write
  // permission; 0555 still lets it list and enter them.
  if (::geteuid() != 0) {
    ::chmod(folder.c_str(), 0555);
    ::chmod((folder / "damaged").c_str(), 0555);
  }
  const std::string report = inChild([&] {
    if (!dropPrivileges()) return std::string("cannot drop privileges");
    auto store = PreferenceStore::open(folder);
    const bool saved = store->save();
    // The first store's report is turned into text before the log is cleared, so that the errors
    // of the two stores stay apart.
    std::string seen = describe(*store, log) + "saved " + std::to_string(saved) + "\n";
    log.clear();
    // `describe` takes the log by reference and reads it after `open` has returned, so the errors
    // of this second store are included.
    return seen + describe(*PreferenceStore::open(folder / "damaged"), log);
  });
  const std::string refusal = "the folder " + folder.string() + " cannot be written (Permission denied)";
  // A search is used because the report holds both stores one after the other. The matched text
  // runs from the values to the save result, so it also fixes the order and number of the first
  // store's errors.
  EXPECT_NE(report.find("persistent 0\nint Coins 250\nfloat Volume 0.5\n"
                        "error Preferences cannot be saved to " +
                        file.string() + " (" + refusal +
                        "); what is stored there is read, and changes are kept in memory only\n"
                        "error Preferences were not saved to " +
                        file.string() + ": " + refusal + "\nsaved 0\n"),
            std::string::npos)
      << report;
  // "Level" holds a string, so it is dropped on its own and the valid "Coins" beside it is kept.
  EXPECT_NE(report.find("persistent 0\nint Coins 90\n"), std::string::npos) << report;
  EXPECT_NE(report.find("error Preferences file " + (folder / "damaged" / "prefs.json").string() +
                        " has bad entries, dropped: int \"Level\" (not an integer); it is left untouched, the other "
                        "preferences are kept in memory, and saves will not last: the folder " +
                        (folder / "damaged").string() + " cannot be written (Permission denied)\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(fileText(folder / "damaged" / "prefs.json"), damaged);
  // The folder holds no second file with this prefix, so neither a set-aside copy nor a temporary
  // file was left behind.
  EXPECT_EQ(namesStartingWith(folder / "damaged", "prefs.json"), std::vector<std::string>{"prefs.json"});
}

// The second store, in this process or another, reads what the first saved and saves nothing over it.
TEST_F(PreferenceStoreTest, ASecondStoreOnOneFolderReadsButDoesNotSave) {
  auto first = PreferenceStore::open(folder);
  first->setInt("Coins", 7);
  ASSERT_TRUE(first->save());
  writeText(folder / "prefs.json.tmp-inflight", "{");  // stands for a save the first copy has under way

  auto second = PreferenceStore::open(folder);
  EXPECT_EQ(second->getInt("Coins"), 7);
  EXPECT_FALSE(second->persistent());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "Preferences cannot be saved to " + file.string() +
                                 " (the folder is in use by another copy of the game); what is stored there is "
                                 "read, and changes are kept in memory only");
  // One key that the first store also has and one that it lacks: if the second store wrote, either
  // the value of "Coins" or the presence of "Other" would give it away at the end.
  second->setInt("Coins", 1);
  second->setInt("Other", 1);
  EXPECT_FALSE(second->save());
  EXPECT_EQ(log.errors().back(),
            "Preferences were not saved to " + file.string() + ": the folder is in use by another copy of the game");
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.tmp-inflight")) << "only the lock holder cleans up";

  // This covers a second process, while `first` still holds the folder in the parent. The child
  // starts with a copy of the parent's log, earlier errors included, so the report is searched and
  // not compared whole.
  const std::string report = inChild([&] { return describe(*PreferenceStore::open(folder), log); });
  EXPECT_NE(report.find("persistent 0\nint Coins 7\n"), std::string::npos) << report;
  EXPECT_NE(report.find("in use by another copy of the game"), std::string::npos) << report;

  // Saving again shows that the refused stores did not disturb the holder's lock. Both stores are
  // then released before the third opens.
  first->setInt("Coins", 8);
  EXPECT_TRUE(first->save());
  first.reset();
  second.reset();
  auto third = PreferenceStore::open(folder);
  EXPECT_TRUE(third->persistent()) << "the lock goes with the store that held it";
  EXPECT_EQ(third->getInt("Coins"), 8);
  EXPECT_FALSE(third->hasKey("Other"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp-inflight")) << "a stale temporary file is removed";
}

// Links planted at temporary names, old or new, never redirect a save; a prefs.json that is itself a
// link is read, never written through.
TEST_F(PreferenceStoreTest, PlantedLinksNeverRedirectAWrite) {
  const std::filesystem::path victim = folder / "victim";
  writeText(victim, "not to be touched");
  std::filesystem::create_directories(folder / "data");
  const std::filesystem::path data = folder / "data";
  // Clean-up at opening must remove the link itself. Following it would damage `victim`, whose
  // content is compared further down.
  std::filesystem::create_symlink(victim, data / "prefs.json.tmp-stale");
  auto store = PreferenceStore::open(data);
  EXPECT_FALSE(std::filesystem::is_symlink(data / "prefs.json.tmp-stale")) << "a stale link is removed";
  // The name the store once used, predictable from the process id.
  std::filesystem::create_symlink(victim, data / ("prefs.json.tmp-" + std::to_string(::getpid())));
  store->setInt("Coins", 4);
  EXPECT_TRUE(store->save());
  // This releases the folder's lock. Without it, the later `open` would also be refused because
  // the folder is in use, and the link would not be the reason reported.
  store.reset();
  EXPECT_EQ(fileText(victim), "not to be touched");
  EXPECT_FALSE(std::filesystem::is_symlink(data / "prefs.json"));
  EXPECT_EQ(PreferenceStore::parse(fileText(data / "prefs.json"))->ints.at("Coins"), 4);

  const std::filesystem::path elsewhere = folder / "elsewhere.json";
  writeText(elsewhere, R"({"int": {"Coins": 60}})");
  std::filesystem::remove(data / "prefs.json");
  std::filesystem::create_symlink(elsewhere, data / "prefs.json");
  log.clear();
  auto linked = PreferenceStore::open(data);
  EXPECT_EQ(linked->getInt("Coins"), 60);
  EXPECT_FALSE(linked->persistent());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("is a symbolic link, and saves do not write through one"), std::string::npos)
      << log.errors()[0];
  linked->setInt("Coins", 61);
  EXPECT_FALSE(linked->save());
  EXPECT_EQ(fileText(elsewhere), R"({"int": {"Coins": 60}})");
  // A save that writes a temporary file and renames it over the path would leave the target alone
  // but replace the link, so the link itself is checked as well.
  EXPECT_TRUE(std::filesystem::is_symlink(data / "prefs.json"));
}

// A save that cannot be written (the size limit stands in for a full disk) names the file and why,
// and leaves the last good save and no temporary file behind.
TEST_F(PreferenceStoreTest, AFailedSaveSaysWhereAndWhyAndKeepsTheLastGoodOne) {
  // A lowered hard limit cannot be raised again without privileges, and the ignored signal would
  // last too, so both changes are confined to a child process.
  const std::string report = inChild([&] {
    auto store = PreferenceStore::open(folder);
    store->setInt("Coins", 1);
    if (!store->save()) return std::string("the first save failed");
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit comes after the first save, which has to succeed. By default, exceeding it kills
    // the process with SIGXFSZ; with that signal ignored, the write fails with "File too large"
    // instead. The limit applies to files and not to pipes, so the child can still send a longer
    // report.
    const rlimit small{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The twenty names alone take 10 × 4 + 10 × 5 = 90 characters, so the file passes 64 bytes
    // whatever its layout.
    for (int index = 0; index < 20; ++index) store->setInt("Key" + std::to_string(index), index);
    const bool saved = store->save();
    // `at` throws if nothing was logged, and `inChild` turns that into an "exception" report,
    // which fails the searches below with a readable message.
    return "saved " + std::to_string(saved) + "\n" + log.errors().at(0);
  });
  EXPECT_NE(report.find("saved 0\nPreferences were not saved to " + file.string() + ": cannot write " +
                        (folder / "prefs.json.tmp-").string()),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(" (File too large)"), std::string::npos) << report;
  // The whole map is compared, so a partly written second save would show up as extra "Key"
  // entries.
  EXPECT_EQ(PreferenceStore::parse(fileText(file))->ints, (decltype(PreferenceValues::ints){{"Coins", 1}}));
  // No store has been opened on the folder since the failure, so the clean-up at opening cannot
  // have removed the file: the failing save did it itself.
  EXPECT_TRUE(namesStartingWith(folder, "prefs.json.tmp-").empty());
}

TEST_F(PreferenceStoreTest, AKeyThatIsNotTextFailsTheSaveNotTheGame) {
  auto store = PreferenceStore::open(folder);
  store->setInt("Coins", 3);
  ASSERT_TRUE(store->save());
  // The byte 0xFF occurs in no valid UTF-8 text, which JSON requires. `setInt` accepts the key,
  // and the problem appears when the file is written.
  store->setInt("Bad\xff", 1);
  EXPECT_FALSE(store->save());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Preferences were not saved to " + file.string() + ": a key cannot be written"),
            std::string::npos)
      << log.errors()[0];
  // One entry means that "Coins" is still there and that the save did not write the good keys
  // while leaving out the bad one.
  EXPECT_EQ(PreferenceStore::parse(fileText(file))->ints.size(), 1u) << "the last good save stays";
}

}  // namespace
}  // namespace bh::test
