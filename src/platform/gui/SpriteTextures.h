#pragma once
// The decoded texture behind each UI sprite: read from the asset folder when the painter first
// meets the sprite, then found by the sprite's address. Not for game code.
#include <memory>
#include <unordered_map>

namespace bh {
class Texture;
}
namespace bh::ui {
struct Sprite;
}

namespace bh::gui {

class SpriteTextures {
public:
  // Null when the picture cannot be decoded; that is logged once per sprite.
  const Texture* textureOf(const std::shared_ptr<const ui::Sprite>& sprite);

private:
  struct Entry {
    // Tells a freed sprite from a new one at the same address.
    std::weak_ptr<const ui::Sprite> sprite;
    std::shared_ptr<const Texture> texture;
  };
  std::unordered_map<const ui::Sprite*, Entry> entries_;
};

}  // namespace bh::gui
