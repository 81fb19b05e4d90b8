#pragma once
// Built navigation meshes kept by a hash of their geometry and settings, in memory and in a folder,
// so that reloading a level (or starting the game again) does not bake its mesh again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/nav/NavGeometrySource.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"

namespace bh {

struct NavMeshLookup {
  std::shared_ptr<const NavMeshData> mesh;  // null when it could not be built
  std::string failure;
};

class NavMeshCache {
public:
  // Where meshes are kept between runs; empty keeps them in memory only.
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& folder() const { return folder_; }

  // From memory, else from the folder, else baked and stored in both.
  NavMeshLookup get(const NavTriangles& geometry, const NavMeshSettings& settings);

  static std::uint64_t keyOf(const NavTriangles& geometry, const NavMeshSettings& settings);
  std::filesystem::path fileOf(std::uint64_t key) const;

  // What the cache had to do, for tests and the log.
  int buildCount() const { return builds_; }
  int folderLoadCount() const { return folderLoads_; }

private:
  std::shared_ptr<const NavMeshData> readFile(std::uint64_t key) const;
  void writeFile(std::uint64_t key, const NavMeshData& mesh) const;

  std::filesystem::path folder_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const NavMeshData>> memory_;
  int builds_ = 0;
  int folderLoads_ = 0;
};

}  // namespace bh
