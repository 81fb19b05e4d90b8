/*
 * Returns the baked mesh for some geometry and settings, looking in memory first, then in the
 * folder, and baking only when both miss. Memory and files share one 64-bit key hashed from the
 * versions, the settings and the raw geometry, so changed input leads to a different entry. Meshes
 * loaded or baked are kept in memory_ and handed out as shared, constant data. An empty folder_
 * switches the files off.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshBuilder.h"

namespace bh {
namespace {

// Bumped whenever the build pipeline changes what it bakes from the same input.
constexpr std::uint32_t bakeVersion = 2;
constexpr char fileMagic[4] = {'B', 'H', 'N', 'M'};

// Written and read as raw bytes, so the field order and sizes are the file format: 4 + 4 + 3 * 8 =
// 32 bytes.
struct FileHeader {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};

// A running 64-bit FNV-1a hash. The value carries over from one add to the next, so the order of
// the calls matters.
class Fnv1a {
public:
  void add(const void* bytes, std::size_t size) {
    auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& plain) {
    // Hashes the object's bytes as they lie in memory, so T must have no padding and hold no
    // pointers.
    add(&plain, sizeof plain);
  }
  std::uint64_t value() const { return value_; }

private:
  std::uint64_t value_ = 14695981039346656037ull;
};

std::uint64_t checksumOf(const std::vector<unsigned char>& bytes) {
  Fnv1a hash;
  hash.add(bytes.data(), bytes.size());
  return hash.value();
}

// Joins both versions in one number, so a change to either alters the key and also fails the
// header check.
std::uint32_t fileVersion() { return bakeVersion * 1000 + static_cast<std::uint32_t>(DT_NAVMESH_VERSION); }

}  // namespace

std::uint64_t NavMeshCache::keyOf(const NavTriangles& geometry, const NavMeshSettings& settings) {
  Fnv1a hash;
  hash.add(fileVersion());
  for (float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
                      settings.cellSize, settings.cellHeight})
    hash.add(value);
  // Each count goes in ahead of its data, marking where the vertices end and the indices begin.
  hash.add(geometry.vertices.size());
  hash.add(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vector3));
  hash.add(geometry.indices.size());
  hash.add(geometry.indices.data(), geometry.indices.size() * sizeof(std::int32_t));
  return hash.value();
}

std::filesystem::path NavMeshCache::fileOf(std::uint64_t key) const {
  char name[32];
  // Pads to 16 hex digits, so key 255 becomes 00000000000000ff.navmesh; with the terminator that
  // is 25 characters, which fits in name.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return folder_ / name;
}

NavMeshLookup NavMeshCache::get(const NavTriangles& geometry, const NavMeshSettings& settings) {
  const std::uint64_t key = keyOf(geometry, settings);
  if (auto found = memory_.find(key); found != memory_.end()) return {found->second, ""};
  if (auto stored = readFile(key)) {
    ++folderLoads_;
    memory_[key] = stored;
    return {stored, ""};
  }
  ++builds_;
  NavMeshBuildResult built = buildNavMesh(geometry, settings);
  // A failure is not stored, so asking again with the same input bakes again.
  if (!built.mesh) return {nullptr, built.failure};
  auto mesh = std::make_shared<const NavMeshData>(std::move(*built.mesh));
  memory_[key] = mesh;
  writeFile(key, *mesh);
  return {mesh, ""};
}

std::shared_ptr<const NavMeshData> NavMeshCache::readFile(std::uint64_t key) const {
  if (folder_.empty()) return nullptr;
  const std::filesystem::path file = fileOf(key);
  std::ifstream input(file, std::ios::binary);
  if (!input) return nullptr;
  FileHeader header{};
  input.read(reinterpret_cast<char*>(&header), sizeof header);
  auto mesh = std::make_shared<NavMeshData>();
  // Detour trusts tile data completely, so a damaged file must never reach it.
  constexpr std::uint64_t largestTile = 256ull << 20;
  bool valid = input && std::memcmp(header.magic, fileMagic, sizeof fileMagic) == 0 &&
               header.version == fileVersion() && header.key == key && header.size <= largestTile;
  if (valid) {
    // The header's size has passed the limit of 256 << 20 = 268435456 bytes by now, so a damaged
    // length cannot demand a huge allocation.
    mesh->tile.resize(header.size);
    input.read(reinterpret_cast<char*>(mesh->tile.data()), static_cast<std::streamsize>(header.size));
    // The file must end exactly where the tile does; both missing and extra bytes make it invalid.
    valid = input && input.peek() == std::char_traits<char>::eof() && checksumOf(mesh->tile) == header.checksum;
  }
  if (!valid) {
    log::warning("The navigation mesh cache file " + file.string() + " is damaged or out of date; baking again");
    return nullptr;
  }
  return mesh;
}

void NavMeshCache::writeFile(std::uint64_t key, const NavMeshData& mesh) const {
  if (folder_.empty()) return;
  std::error_code error;
  // The error is not examined here: without the folder, opening the file below fails and the
  // warning there reports it.
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path file = fileOf(key);
  // Written beside and renamed over, so a reader never sees half a file.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream output(partial, std::ios::binary | std::ios::trunc);
    FileHeader header{};
    std::memcpy(header.magic, fileMagic, sizeof fileMagic);
    header.version = fileVersion();
    header.key = key;
    header.size = mesh.tile.size();
    header.checksum = checksumOf(mesh.tile);
    output.write(reinterpret_cast<const char*>(&header), sizeof header);
    output.write(reinterpret_cast<const char*>(mesh.tile.data()), static_cast<std::streamsize>(mesh.tile.size()));
    if (!output) {
      log::warning("Could not write the navigation mesh cache file " + partial.string());
      std::filesystem::remove(partial, error);
      return;
    }
  }
  // The stream's scope has closed by now, so the file is flushed before it takes its final name. A
  // failed rename only warns, and get still returns the mesh.
  std::filesystem::rename(partial, file, error);
  if (error) log::warning("Could not store the navigation mesh cache file " + file.string() + ": " + error.message());
}

}  // namespace bh
