#pragma once
// A picture for UI images: a PNG of the asset folder ("textures/icons/coin" reads
// textures/icons/coin.png, found among the generated assets too). The UI holds only its name and
// size, read from the file's header, so a file naming a missing or broken picture is refused when
// it loads; the GUI decodes and uploads the pixels when it first paints the picture.
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"

namespace bh::ui {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
};

// The size in a PNG's header; throws LoadError when the bytes are not the start of a PNG.
Sprite readSpriteHeader(std::string_view bytes, std::string name);

}  // namespace bh::ui

namespace bh {

template <>
struct AssetKind<ui::Sprite> {
  static constexpr const char* kindName = "texture";
  static std::shared_ptr<const ui::Sprite> load(Assets& assets, std::string_view name);
};

}  // namespace bh
