#pragma once
// File steps the preference store relies on to lose nothing: reading only regular files, atomic
// replacement through an unpredictable, exclusively created temporary file, and numbered copies
// that never overwrite an earlier one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bh::durable {

struct FileRead {
  enum class Status { Missing, Read, Refused };
  Status status = Status::Missing;
  std::string content;
  std::string reason;  // why it was refused: an I/O error, no permission, not a regular file
};

// Never opens a FIFO, device or folder, so a strange file cannot hang or disturb the reader.
FileRead readRegular(const std::filesystem::path& file);

// Temporary files for `file` are named <file>.tmp-<random>.
std::filesystem::path temporaryPrefix(const std::filesystem::path& file);

// Creates a new temporary file next to `file` with O_EXCL|O_NOFOLLOW under a random name; -1 on failure.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& created, std::string& failure);

// Writes `content` to a temporary file, syncs it, renames it over `file` and syncs the folder.
bool replace(const std::filesystem::path& file, std::string_view content, std::string& failure);

// Writes `content` durably as <file><suffix>, else <file><suffix>.2, .3, ...; never replaces one.
std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file, std::string_view suffix,
                                              std::string_view content, std::string& failure);

// Removes temporary files left by a run that was killed while saving. Only the lock holder may.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace bh::durable
