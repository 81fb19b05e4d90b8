#pragma once
// The preference store: 32-bit ints and floats under case-sensitive keys, saved explicitly to
// <data dir>/prefs.json. A save replaces the file atomically (temporary file, fsync, rename, fsync
// of the folder), so a crash leaves the old or the new file whole, never a torn one.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bh {

class PreferenceStore {
public:
  struct Values {
    std::map<std::string, std::int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
  };

  // Reads <dataDir>/prefs.json. A missing file is an empty store; a corrupt one is kept as
  // prefs.json.corrupt and the store starts empty; a folder that cannot be made gives a store
  // that lives in memory only. Each of the last two writes an error line.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dataDir);
  static std::unique_ptr<PreferenceStore> inMemory();

  // The folder named by --data-dir, else $BRIMHOLLOW_DATA_DIR, else $XDG_DATA_HOME/brimhollow,
  // else ~/.local/share/brimhollow.
  static std::filesystem::path dataDir(const std::optional<std::filesystem::path>& fromCommandLine);

  // The file format; nullopt for anything that is not a valid store.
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

  // Writes the whole store; false (with an error line) when the file could not be replaced.
  bool save();
  bool persistent() const { return file_.has_value(); }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  const Values& values() const { return values_; }

private:
  explicit PreferenceStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}
  Values values_;
  std::optional<std::filesystem::path> file_;
};

// The game's store, as the game's code reaches it.
namespace Prefs {
PreferenceStore& store();
void install(std::unique_ptr<PreferenceStore> store);
inline std::int32_t getInt(std::string_view key, std::int32_t otherwise = 0) { return store().getInt(key, otherwise); }
inline float getFloat(std::string_view key, float otherwise = 0) { return store().getFloat(key, otherwise); }
inline void setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
inline void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
inline bool hasKey(std::string_view key) { return store().hasKey(key); }
inline void deleteKey(std::string_view key) { store().deleteKey(key); }
inline void save() { store().save(); }
}  // namespace Prefs

}  // namespace bh
