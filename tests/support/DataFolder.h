#pragma once
// A fresh data folder for one test: the game's preference store opens in it while it lives, and a
// second store reads back what was saved there (not just set). Removed afterwards, and the game's
// store goes back to memory only.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bh::test {

class DataFolder {
public:
  // `name` makes the folder's name unique to the test (with the process id).
  explicit DataFolder(const std::string& name);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::int32_t savedInt(const std::string& key, std::int32_t otherwise) const;
  float savedFloat(const std::string& key, float otherwise) const;

private:
  std::filesystem::path path_;
};

}  // namespace bh::test
