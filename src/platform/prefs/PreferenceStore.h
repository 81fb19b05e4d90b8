#pragma once
// The preference store: 32-bit ints and floats under case-sensitive keys, saved explicitly to
// <data dir>/prefs.json. A save replaces the file atomically (temporary file, fsync, rename, fsync
// of the folder), so a crash leaves the old or the new file whole, never a torn one. The store holds
// a lock on its folder while it lives, so a second copy of the game cannot save over the first.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceFile.h"

namespace bh {

class FolderLock;

class PreferenceStore {
public:
  using Values = PreferenceValues;

  // Reads <dataDir>/prefs.json; nothing the player saved is thrown away unseen:
  // - a missing file is an empty store;
  // - bad entries (wrong type, out of range, unknown section) are dropped and named in an error line,
  //   the good ones kept; the file as it was is kept as prefs.json.corrupt (then .corrupt.2, .3, ...)
  //   and a clean file saved; a file that is no JSON object keeps nothing but is kept aside the same way;
  // - a file that cannot be read (permissions, I/O error, not a regular file) is left untouched and
  //   the store lives in memory only;
  // - a folder that cannot be written, that another copy of the game holds, or a prefs.json that is a
  //   symbolic link: the stored values are read, and saves are refused with an error line.
  // Every case but the first writes an error line.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dataDir);
  // A store with no file, for tests and tools; its saves return false quietly.
  static std::unique_ptr<PreferenceStore> inMemory();
  ~PreferenceStore();

  // The folder named by --data-dir, else $BRIMHOLLOW_DATA_DIR, else $XDG_DATA_HOME/brimhollow,
  // else ~/.local/share/brimhollow.
  static std::filesystem::path dataDir(const std::optional<std::filesystem::path>& fromCommandLine);

  // The file format, strictly: nullopt unless every entry is good. readPreferences is the lenient form.
  static std::optional<Values> parse(std::string_view text);
  static std::string serialise(const Values& values);

  // A key of the other type reads as the default.
  std::int32_t getInt(std::string_view key, std::int32_t otherwise = 0) const;
  float getFloat(std::string_view key, float otherwise = 0) const;
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the whole store; false when it did not last, with an error line naming the file and why
  // (except for a store made by inMemory()). True means the values are on disk.
  bool save();
  bool persistent() const { return file_.has_value() && saveRefusal_.empty(); }
  // Where saves go; nullopt for inMemory().
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Why saves are refused for this store's life; empty when they are not.
  const std::string& saveRefusal() const { return saveRefusal_; }
  const Values& values() const { return values_; }

private:
  explicit PreferenceStore(std::optional<std::filesystem::path> file);
  void lockFolder();
  void load();
  void recover(const std::string& content, const PreferenceReading& reading);
  void refuseSaves(std::string reason);

  Values values_;
  std::optional<std::filesystem::path> file_;
  std::string saveRefusal_;
  std::unique_ptr<FolderLock> lock_;
};

// The game's store, as the game's code reaches it.
namespace Prefs {
PreferenceStore& store();
void install(std::unique_ptr<PreferenceStore> store);
// The game's store becomes the one in `dataDir`. The store installed before lets go of its folder
// first, so reopening a folder in one process never finds it locked by the process itself.
void openIn(const std::filesystem::path& dataDir);
inline std::int32_t getInt(std::string_view key, std::int32_t otherwise = 0) { return store().getInt(key, otherwise); }
inline float getFloat(std::string_view key, float otherwise = 0) { return store().getFloat(key, otherwise); }
inline void setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
inline void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
inline bool hasKey(std::string_view key) { return store().hasKey(key); }
inline void deleteKey(std::string_view key) { store().deleteKey(key); }
inline bool save() { return store().save(); }
}  // namespace Prefs

}  // namespace bh
