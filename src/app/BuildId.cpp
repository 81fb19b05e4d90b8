/*
 * Names a build by its version string and a digest of two asset folders. Both folders feed one
 * Digest, file by file, so the order of the bytes counts as much as their values.
 */
#include "app/BuildId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app/BuildVersion.h"
#include "app/Digest.h"

namespace bh::app {
namespace {

void addFolder(Digest& digest, const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path());
  // Directory order differs between file systems; the digest must not.
  std::sort(files.begin(), files.end());
  std::vector<char> buffer(1 << 16);
  for (const auto& file : files) {
    // Relative and with forward slashes, so the digest does not depend on where the folder lies.
    const std::string name = file.lexically_relative(folder).generic_string();
    digest.add(name);
    // Marks the end of the name: without it, a file "ab" holding "c" and a file "a" holding "bc"
    // would feed the same bytes.
    digest.add(std::string_view("\0", 1));
    std::ifstream in(file, std::ios::binary);
    // A short last read sets the fail state, so gcount is what saves its bytes: 70000 bytes arrive
    // as 65536 and then 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      digest.add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    digest.add(std::string_view("\0", 1));
  }
}

}  // namespace

std::string assetDigest(const std::filesystem::path& assets, const std::filesystem::path& generated) {
  Digest digest;
  addFolder(digest, assets);
  digest.add(std::string_view("\0\0", 2));
  addFolder(digest, generated);
  return digest.hex();
}

std::string buildId(const std::filesystem::path& assets, const std::filesystem::path& generated) {
  return std::string(BRIMHOLLOW_BUILD_VERSION) + ", assets " + assetDigest(assets, generated);
}

}  // namespace bh::app
