#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace bh {
namespace {

constexpr const char* fileName = "prefs.json";

std::string systemError() { return std::strerror(errno); }

bool writeAll(int descriptor, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t step = ::write(descriptor, content.data() + written, content.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<std::size_t>(step);
  }
  return true;
}

bool syncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

// JSON has no NaN or infinity; they are kept as the strings "NaN", "Infinity" and "-Infinity".
nlohmann::json writeFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

std::optional<float> readFloat(const nlohmann::json& value) {
  if (value.is_number()) return value.get<float>();
  if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (value == "Infinity") return std::numeric_limits<float>::infinity();
  if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

}  // namespace

std::filesystem::path PreferenceStore::dataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
  if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
  if (const char* dir = std::getenv("BRIMHOLLOW_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brimhollow";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "brimhollow";
}

std::optional<PreferenceStore::Values> PreferenceStore::parse(std::string_view text) {
  const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return std::nullopt;
  Values values;
  for (auto& [section, entries] : file.items()) {
    if ((section != "int" && section != "float") || !entries.is_object()) return std::nullopt;
    for (auto& [key, value] : entries.items()) {
      if (section == "int") {
        if (!value.is_number_integer()) return std::nullopt;
        const auto whole = value.get<long long>();
        if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
          return std::nullopt;
        values.ints[key] = static_cast<std::int32_t>(whole);
      } else {
        auto number = readFloat(value);
        if (!number) return std::nullopt;
        values.floats[key] = *number;
      }
    }
  }
  return values;
}

std::string PreferenceStore::serialise(const Values& values) {
  nlohmann::json file = {{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}};
  for (auto& [key, value] : values.ints) file["int"][key] = value;
  for (auto& [key, value] : values.floats) file["float"][key] = writeFloat(value);
  return file.dump(2) + "\n";
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::nullopt));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error || !std::filesystem::is_directory(dataDir) || ::access(dataDir.c_str(), W_OK) != 0) {
    log::error("Preferences folder " + dataDir.string() + " cannot be created or written (" +
               (error ? error.message() : std::string("no write access")) + "); preferences are kept in memory only");
    return inMemory();
  }
  auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(dataDir / fileName));
  const std::filesystem::path& file = *store->file_;
  std::ifstream input(file, std::ios::binary);
  if (!input) return store;  // no file yet: an empty store
  std::stringstream content;
  content << input.rdbuf();
  if (auto values = parse(content.str())) {
    store->values_ = std::move(*values);
    return store;
  }
  std::filesystem::path kept = file;
  kept += ".corrupt";
  std::filesystem::rename(file, kept, error);
  log::error("Preferences file " + file.string() + " is corrupt; it was kept as " + kept.string() +
             " and the preferences start empty");
  return store;
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t otherwise) const {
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

void PreferenceStore::setFloat(std::string_view key, float value) {
  if (auto found = values_.ints.find(key); found != values_.ints.end()) values_.ints.erase(found);
  values_.floats.insert_or_assign(std::string(key), value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  return values_.ints.contains(key) || values_.floats.contains(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
  if (auto found = values_.ints.find(key); found != values_.ints.end()) values_.ints.erase(found);
  if (auto found = values_.floats.find(key); found != values_.floats.end()) values_.floats.erase(found);
}

void PreferenceStore::deleteAll() { values_ = {}; }

bool PreferenceStore::save() {
  if (!file_) return false;
  const std::filesystem::path folder = file_->parent_path();
  std::filesystem::path temporary = *file_;
  temporary += ".tmp-" + std::to_string(::getpid());
  const std::string content = serialise(values_);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool saved = descriptor >= 0;
  std::string failure = saved ? "" : "cannot create " + temporary.string() + ": " + systemError();
  if (saved && !(writeAll(descriptor, content) && ::fsync(descriptor) == 0)) {
    saved = false;
    failure = "cannot write " + temporary.string() + ": " + systemError();
  }
  if (descriptor >= 0) ::close(descriptor);
  if (saved && ::rename(temporary.c_str(), file_->c_str()) != 0) {
    saved = false;
    failure = "cannot replace " + file_->string() + ": " + systemError();
  }
  if (!saved) {
    ::unlink(temporary.c_str());
    log::error("Preferences were not saved: " + failure);
    return false;
  }
  // The rename is durable only once the folder's entry is on disk.
  if (!syncFolder(folder)) log::warning("Preferences folder " + folder.string() + " could not be synced");
  return true;
}

namespace Prefs {
namespace {
std::unique_ptr<PreferenceStore>& installed() {
  static std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  return store;
}
}  // namespace

PreferenceStore& store() { return *installed(); }
void install(std::unique_ptr<PreferenceStore> store) { installed() = std::move(store); }
}  // namespace Prefs

}  // namespace bh
