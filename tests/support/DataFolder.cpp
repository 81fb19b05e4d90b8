/*
 * Points the game's global preference store at a temporary folder while the object lives, and
 * reads saved values through a second store opened on that folder.
 */
#include "DataFolder.h"

#include <unistd.h>

#include "platform/prefs/PreferenceStore.h"

namespace bh::test {

DataFolder::DataFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("brimhollow-" + name + "-" + std::to_string(::getpid()))) {
  // Leftovers under the same name would show up as saved values.
  std::filesystem::remove_all(path_);
  Prefs::openIn(path_);
}

DataFolder::~DataFolder() {
  // The global store is replaced first, so it no longer refers to the folder about to go.
  Prefs::install(PreferenceStore::inMemory());
  // With an error code a failed removal does not throw, which in a destructor would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::int32_t DataFolder::savedInt(const std::string& key, std::int32_t otherwise) const {
  return PreferenceStore::open(path_)->getInt(key, otherwise);
}

float DataFolder::savedFloat(const std::string& key, float otherwise) const {
  return PreferenceStore::open(path_)->getFloat(key, otherwise);
}

}  // namespace bh::test
