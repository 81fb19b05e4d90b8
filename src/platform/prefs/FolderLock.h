#pragma once
// An advisory lock on a data folder: flock on a lock file inside it, held while the object lives.
// Two copies of the game on one folder would otherwise each save their own keys over the other's.
#include <filesystem>
#include <string>

namespace bh {

class FolderLock {
public:
  enum class State { Held, InUse, Failed };

  explicit FolderLock(const std::filesystem::path& lockFile);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Why the lock is not held, for the error line.
  const std::string& failure() const { return failure_; }

private:
  int descriptor_ = -1;
  State state_ = State::Failed;
  std::string failure_;
};

}  // namespace bh
