#include "platform/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace bh::durable {
namespace {

constexpr int temporaryAttempts = 16;
constexpr int mostCopies = 1000;

std::string systemError() { return std::strerror(errno); }

bool writeAll(int descriptor, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t step = ::write(descriptor, content.data() + written, content.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) return false;
    if (step == 0) {
      errno = EIO;
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

// A name nobody can guess ahead, so nobody can plant something there in advance.
std::string randomSuffix() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string suffix(16, '0');
  for (char& character : suffix) character = "0123456789abcdef"[digit(source)];
  return suffix;
}

// The folder a file's entry lives in; a bare name ("run.json") lives in the current one.
std::filesystem::path folderOf(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// Some filesystems cannot sync a folder (EINVAL); there is nothing more to do for them.
bool syncFolder(const std::filesystem::path& folder, std::string& failure) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = descriptor >= 0 && (::fsync(descriptor) == 0 || errno == EINVAL);
  if (!synced) failure = "cannot sync the folder " + folder.string() + " (" + systemError() + ")";
  if (descriptor >= 0) ::close(descriptor);
  return synced;
}

// A temporary file holding `content`, synced; the caller links or renames it into place.
bool writeTemporary(const std::filesystem::path& file, std::string_view content, std::filesystem::path& temporary,
                    std::string& failure) {
  const int descriptor = createTemporary(file, temporary, failure);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, content) && ::fsync(descriptor) == 0;
  if (!written) failure = "cannot write " + temporary.string() + " (" + systemError() + ")";
  ::close(descriptor);
  if (!written) ::unlink(temporary.c_str());
  return written;
}

}  // namespace

FileRead readRegular(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    if (errno == ENOENT) return {};
    return {FileRead::Status::Refused, {}, systemError()};
  }
  if (!S_ISREG(status.st_mode)) return {FileRead::Status::Refused, {}, "not a regular file"};
  // O_NONBLOCK: should a FIFO be swapped in after the check, opening it does not wait for a writer.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return {FileRead::Status::Refused, {}, systemError()};
  FileRead result{FileRead::Status::Read, {}, {}};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    result = {FileRead::Status::Refused, {}, "not a regular file"};
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t step = ::read(descriptor, buffer, sizeof buffer);
      if (step < 0 && errno == EINTR) continue;
      if (step < 0) result = {FileRead::Status::Refused, {}, systemError()};
      if (step <= 0) break;
      result.content.append(buffer, static_cast<std::size_t>(step));
    }
  }
  ::close(descriptor);
  return result;
}

std::filesystem::path temporaryPrefix(const std::filesystem::path& file) {
  std::filesystem::path prefix = file;
  prefix += ".tmp-";
  return prefix;
}

int createTemporary(const std::filesystem::path& file, std::filesystem::path& created, std::string& failure) {
  for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
    created = temporaryPrefix(file);
    created += randomSuffix();
    const int descriptor = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST) break;
  }
  failure = "cannot create a temporary file " + created.string() + " (" + systemError() + ")";
  return -1;
}

bool replace(const std::filesystem::path& file, std::string_view content, std::string& failure) {
  std::filesystem::path temporary;
  if (!writeTemporary(file, content, temporary, failure)) return false;
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    failure = "cannot replace it (" + systemError() + ")";
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on disk.
  return syncFolder(folderOf(file), failure);
}

std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file, std::string_view suffix,
                                              std::string_view content, std::string& failure) {
  std::filesystem::path temporary;
  if (!writeTemporary(file, content, temporary, failure)) return std::nullopt;
  std::optional<std::filesystem::path> kept;
  // link() refuses an existing name, where rename() would replace an earlier copy.
  for (int number = 1; number <= mostCopies && !kept; ++number) {
    std::filesystem::path name = file;
    name += std::string(suffix) + (number == 1 ? "" : "." + std::to_string(number));
    if (::link(temporary.c_str(), name.c_str()) == 0) kept = name;
    else if (errno != EEXIST) break;
  }
  if (!kept) failure = errno == EEXIST ? "too many earlier copies" : "cannot name the copy (" + systemError() + ")";
  ::unlink(temporary.c_str());
  if (kept && !syncFolder(folderOf(file), failure)) kept.reset();
  return kept;
}

void removeStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = temporaryPrefix(file).filename().string();
  std::error_code error;
  const std::filesystem::directory_iterator end;
  for (std::filesystem::directory_iterator entry(folderOf(file), error); !error && entry != end;
       entry.increment(error)) {
    // unlink removes a planted symlink itself, never what it points at, and leaves folders alone.
    if (entry->path().filename().string().starts_with(prefix)) ::unlink(entry->path().c_str());
  }
}

}  // namespace bh::durable
