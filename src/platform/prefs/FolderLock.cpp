#include "platform/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bh {

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
  // O_NOFOLLOW and O_NONBLOCK: a planted symlink or FIFO must not redirect or stall start-up.
  descriptor_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat status {};
  if (descriptor_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    failure_ = "the folder " + lockFile.parent_path().string() + " cannot be written (" + std::strerror(errno) + ")";
  } else if (descriptor_ < 0) {
    failure_ = "cannot open the lock file " + lockFile.string() + " (" + std::strerror(errno) + ")";
  } else if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    failure_ = "the lock file " + lockFile.string() + " is not a regular file";
  } else if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
    failure_ = "the folder is in use by another copy of the game";
  } else {
    failure_ = "cannot lock " + lockFile.string() + " (" + std::strerror(errno) + ")";
  }
}

// Closing the file drops the lock; so does the process ending, however it ends.
FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace bh
