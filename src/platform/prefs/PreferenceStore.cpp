/*
 * Keeps preferences in memory and moves them to and from one JSON file in a data folder. Opening
 * runs in a fixed order: make the folder, take its lock, then load, because loading decides from
 * the lock's outcome whether a damaged file may be copied aside and rewritten. A problem that
 * rules out saving is recorded as a reason in saveRefusal_, and the store then still answers reads
 * and accepts changes. Setters and deletions change memory alone; save() writes the whole store.
 * The Prefs functions reach one process-wide store, which starts out without a file.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/FolderLock.h"

namespace bh {
namespace {

constexpr const char* fileName = "prefs.json";
constexpr const char* lockName = "brimhollow.lock";
constexpr const char* corruptSuffix = ".corrupt";
// A file of a million bad keys must not make a line of a million names.
constexpr std::size_t namedDrops = 10;

// Twelve dropped entries give the first ten joined by commas, then " and 2 more"; exactly ten are
// all named with no tail.
std::string dropList(const std::vector<std::string>& dropped) {
  std::string list;
  for (std::size_t index = 0; index < dropped.size() && index < namedDrops; ++index)
    list += (index == 0 ? "" : ", ") + dropped[index];
  if (dropped.size() > namedDrops) list += " and " + std::to_string(dropped.size() - namedDrops) + " more";
  return list;
}

// The writer throws on a key that is not UTF-8 text; a save must fail then, not end the game.
std::optional<std::string> fileText(const PreferenceStore::Values& values, std::string& failure) {
  try {
    return writePreferences(values);
  } catch (const std::exception& error) {
    failure = std::string("a key cannot be written (") + error.what() + ")";
    return std::nullopt;
  }
}

}  // namespace

// An empty value counts as unset at each step, so BRIMHOLLOW_DATA_DIR="" falls through to the next
// choice. The first two choices are used as given, while the XDG and home folders get a
// "brimhollow" subfolder. Without HOME the result is relative to the working directory.
std::filesystem::path PreferenceStore::dataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
  if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
  if (const char* dir = std::getenv("BRIMHOLLOW_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brimhollow";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "brimhollow";
}

std::optional<PreferenceStore::Values> PreferenceStore::parse(std::string_view text) {
  PreferenceReading reading = readPreferences(text);
  // Text that is no JSON object has nothing in dropped, so it passes this check and comes out as
  // nullopt through reading.values.
  if (!reading.dropped.empty()) return std::nullopt;
  return std::move(reading.values);
}

std::string PreferenceStore::serialise(const Values& values) { return writePreferences(values); }

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::nullopt));
}

PreferenceStore::PreferenceStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}
// Defined here because the header only declares FolderLock, and destroying lock_ needs the
// complete type.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dataDir) {
  auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(dataDir / fileName));
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // Whether the folder is there decides the outcome; the error code only supplies the wording.
  // This return comes before the lock and the load, so the store starts empty.
  if (!std::filesystem::is_directory(dataDir)) {
    const std::string why = error ? error.message() : "not a folder";
    store->refuseSaves("the folder " + dataDir.string() + " cannot be created (" + why + ")");
    log::error("Preferences folder " + dataDir.string() + " cannot be created (" + why +
               "); preferences are kept in memory only");
    return store;
  }
  store->lockFolder();
  store->load();
  return store;
}

// Only the holder of the lock may touch the folder's files; anyone else only reads.
void PreferenceStore::lockFolder() {
  lock_ = std::make_unique<FolderLock>(file_->parent_path() / lockName);
  // Without the lock the clean-up below must not run: a temporary file there may belong to a save
  // the holder is making.
  if (lock_->state() != FolderLock::State::Held) return refuseSaves(lock_->failure());
  durable::removeStaleTemporaries(*file_);
  // Writing through a link would land in a folder this lock does not guard.
  std::error_code error;
  if (std::filesystem::is_symlink(*file_, error))
    refuseSaves(file_->string() + " is a symbolic link, and saves do not write through one");
}

void PreferenceStore::load() {
  const durable::FileRead read = durable::readRegular(*file_);
  if (read.status == durable::FileRead::Status::Refused) {
    // Set directly, because refuseSaves() keeps the first reason and would leave an earlier one,
    // such as the symbolic link, in place.
    saveRefusal_ = "it could not be read at start-up (" + read.reason + ")";  // the weightiest reason
    log::error("Preferences file " + file_->string() + " cannot be read (" + read.reason +
               "); it is left untouched and preferences are kept in memory only");
    return;
  }
  if (read.status == durable::FileRead::Status::Read) {
    PreferenceReading reading = readPreferences(read.content);
    // {"int": {"Coins": 5, "Gems": 2.5}} yields Coins and one dropped entry, so it goes to
    // recover() although it has values.
    if (!reading.values || !reading.dropped.empty()) return recover(read.content, reading);
    values_ = std::move(*reading.values);
  }
  // Reached after a clean read or when there was no file. The refused and damaged cases have
  // returned by now with error lines of their own.
  if (!saveRefusal_.empty())
    log::error("Preferences cannot be saved to " + file_->string() + " (" + saveRefusal_ +
               "); what is stored there is read, and changes are kept in memory only");
}

// Keeps every good value, and the damaged file as it was, before anything replaces it.
void PreferenceStore::recover(const std::string& content, const PreferenceReading& reading) {
  if (reading.values) values_ = *reading.values;
  const std::string what = reading.values ? " has bad entries, dropped: " + dropList(reading.dropped) : " is corrupt";
  const std::string damage = "Preferences file " + file_->string() + what;
  const std::string kept = reading.values ? "the other preferences are kept" : "the preferences start empty";
  // A refusal from the lock or link check stops both the copy and the rewrite, as either would
  // change a folder this store may not write to.
  if (!saveRefusal_.empty()) {
    log::error(damage + "; it is left untouched, " + kept + " in memory, and saves will not last: " + saveRefusal_);
    return;
  }
  std::string failure;
  const auto copy = durable::keepCopy(*file_, corruptSuffix, content, failure);
  if (!copy) {
    // The damaged file is now the sole record of what was dropped, so later saves must not replace
    // it either.
    refuseSaves("the damaged file could not be kept aside");
    log::error(damage + "; it could not be kept aside (" + failure + "), so it is left untouched and " + kept +
               " in memory only");
    return;
  }
  log::error(damage + "; it was kept as " + copy->string() + " and " + kept);
  // Must follow the copy, since it replaces the damaged file. The result is not needed: a failed
  // save writes its own error line, and the values stay in memory.
  save();  // the good values are back on disk at once, and the damage is not met again
}

void PreferenceStore::refuseSaves(std::string reason) {
  if (saveRefusal_.empty()) saveRefusal_ = std::move(reason);
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t otherwise) const {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  auto found = values_.ints.find(key);
  return found == values_.ints.end() ? otherwise : found->second;
}

float PreferenceStore::getFloat(std::string_view key, float otherwise) const {
  auto found = values_.floats.find(key);
  return found == values_.floats.end() ? otherwise : found->second;
}

// A key holds one type at a time: writing it as the other type replaces it.
void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  if (auto found = values_.floats.find(key); found != values_.floats.end()) values_.floats.erase(found);
  values_.ints.insert_or_assign(std::string(key), value);
}

// After setInt("Volume", 3) and setFloat("Volume", 0.5f) only the float is left, and
// getInt("Volume", 7) returns 7.
void PreferenceStore::setFloat(std::string_view key, float value) {
  if (auto found = values_.ints.find(key); found != values_.ints.end()) values_.ints.erase(found);
  values_.floats.insert_or_assign(std::string(key), value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  return values_.ints.contains(key) || values_.floats.contains(key);
}

// Both maps are searched because a file may list one key under "int" and "float" alike, and
// loading keeps both.
void PreferenceStore::deleteKey(std::string_view key) {
  if (auto found = values_.ints.find(key); found != values_.ints.end()) values_.ints.erase(found);
  if (auto found = values_.floats.find(key); found != values_.floats.end()) values_.floats.erase(found);
}

void PreferenceStore::deleteAll() { values_ = {}; }

bool PreferenceStore::save() {
  if (!file_) return false;  // made in memory on purpose: there is nowhere to save
  // A standing refusal fills failure from the start, which skips the write and becomes the reason
  // in the error line. Otherwise fileText() or durable::replace() supplies it.
  std::string failure = saveRefusal_;
  if (failure.empty()) {
    const std::optional<std::string> text = fileText(values_, failure);
    if (text && durable::replace(*file_, *text, failure)) return true;
  }
  log::error("Preferences were not saved to " + file_->string() + ": " + failure);
  return false;
}

namespace Prefs {
namespace {
std::unique_ptr<PreferenceStore>& installed() {
  // Built on first use, so store() works even when called before main() begins.
  static std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  return store;
}
}  // namespace

PreferenceStore& store() { return *installed(); }
// The previous store is destroyed here without being saved, so references taken from store()
// earlier no longer hold.
void install(std::unique_ptr<PreferenceStore> store) { installed() = std::move(store); }
void openIn(const std::filesystem::path& dataDir) {
  // Destroys the old store and its lock first. With the open() assignment alone, open() would run
  // while the old store still held the folder.
  installed() = PreferenceStore::inMemory();
  installed() = PreferenceStore::open(dataDir);
}
}  // namespace Prefs

}  // namespace bh
