#pragma once
// What a replay must have been recorded by: this executable's version, commit and compilation, and the asset set
// it plays (every file of the asset folder and of the generated one), so that a changed level counts
// as a different build as much as changed code does.
#include <filesystem>
#include <string>

namespace bh::app {

// "0.1.0 <commit> (RelWithDebInfo, GNU 12.2.0), assets <16 hex digits>".
std::string buildId(const std::filesystem::path& assets, const std::filesystem::path& generated);

// A digest of the files under the folders: their paths under each folder and their bytes.
std::string assetDigest(const std::filesystem::path& assets, const std::filesystem::path& generated);

}  // namespace bh::app
