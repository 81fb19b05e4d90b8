/*
 * Converts between PNG files and RGBA8 pixels in memory with stb, and loads named textures from
 * the asset folder. Reading reports failure by throwing LoadError, writing by returning false.
 */
#include "platform/render/TextureAsset.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace bh {

std::shared_ptr<Texture> readPng(const std::filesystem::path& file, std::string name) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the file holds, which the size computed
  // below relies on.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) throw LoadError(file.filename().string() + ": cannot read the image: " + stbi_failure_reason());
  std::vector<std::uint8_t> rgba(pixels,
                                 pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // stb gets no buffer length, so the size must match exactly: 2 × 3 pixels need 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::shared_ptr<const Texture> AssetKind<Texture>::load(Assets& assets, std::string_view name) {
  const std::filesystem::path file = assets.fileOf(name, ".png");
  if (!std::filesystem::exists(file))
    throw LoadError(std::string(name) + ".png: no such asset in " + assets.root().string());
  return readPng(file, std::string(name));
}

}  // namespace bh
