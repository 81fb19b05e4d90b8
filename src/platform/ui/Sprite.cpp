/*
 * Reads a picture's name and pixel size from the start of a PNG without decoding any pixels. The
 * loader fetches just the header bytes from the asset folder and hands them to the parser, which
 * checks the signature, the chunk type and the size limits in turn. Failed checks throw LoadError
 * naming the asset.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace bh::ui {
namespace {

// The signature, then the first chunk, which must be IHDR: its length, type, width and height.
constexpr std::size_t headerBytes = 24;
constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Needs four bytes from `at`. The cast keeps bytes above 127 from being sign-extended; 00 00 01 00
// gives 256.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

Sprite readSpriteHeader(std::string_view bytes, std::string name) {
  const std::string label = name + ".png";
  if (bytes.size() < headerBytes ||
      !std::equal(signature.begin(), signature.end(), bytes.begin(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
    throw LoadError(label + ": not a PNG image");
  // The 8-byte signature and the 4-byte chunk length put the type at 12, the width at 16 and the
  // height at 20.
  if (bytes.substr(12, 4) != "IHDR") throw LoadError(label + ": a PNG without its IHDR header");
  const std::uint32_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
  // PNG allows up to 2^31 - 1; anything the GPU could hold is far smaller.
  constexpr std::uint32_t largest = 16384;
  if (width == 0 || height == 0 || width > largest || height > largest)
    throw LoadError(label + ": an image of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels (at most " + std::to_string(largest) + " a side)");
  return {std::move(name), static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace bh::ui

namespace bh {

std::shared_ptr<const ui::Sprite> AssetKind<ui::Sprite>::load(Assets& assets, std::string_view name) {
  const std::filesystem::path file = assets.fileOf(name, ".png");
  std::ifstream input(file, std::ios::binary);
  if (!input || !std::filesystem::is_regular_file(file))
    throw LoadError(std::string(name) + ".png: no such asset in " + assets.root().string());
  std::string bytes(ui::headerBytes, '\0');
  input.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was really read, so a file shorter than the header fails the parser's size check
  // instead of passing as zero padding.
  bytes.resize(static_cast<std::size_t>(input.gcount()));
  return std::make_shared<const ui::Sprite>(ui::readSpriteHeader(bytes, std::string(name)));
}

}  // namespace bh
