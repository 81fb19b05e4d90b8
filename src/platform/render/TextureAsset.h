#pragma once
// PNG textures of the asset folder: "textures/NAME" reads textures/NAME.png.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/render/Texture.h"

namespace bh {

template <>
struct AssetKind<Texture> {
  static constexpr const char* kindName = "texture";
  static std::shared_ptr<const Texture> load(Assets& assets, std::string_view name);
};

// Throws LoadError when the file is missing or not an image stb can read.
std::shared_ptr<Texture> readPng(const std::filesystem::path& file, std::string name);
// Rows from the top, four bytes a pixel; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace bh
