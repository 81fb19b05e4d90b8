#include "platform/gui/SpriteTextures.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/TextureAsset.h"
#include "platform/ui/Sprite.h"

namespace bh::gui {

const Texture* SpriteTextures::textureOf(const std::shared_ptr<const ui::Sprite>& sprite) {
  if (!sprite) return nullptr;
  if (auto found = entries_.find(sprite.get()); found != entries_.end() && !found->second.sprite.expired())
    return found->second.texture.get();
  Entry entry{sprite, nullptr};
  try {
    entry.texture = Assets::current().load<Texture>(sprite->name);
  } catch (const std::exception& failure) {
    // The header was good when the scene loaded; the pixels are not. The image shows its colour.
    log::error("The UI picture \"" + sprite->name + "\" cannot be drawn: " + failure.what());
  }
  return (entries_[sprite.get()] = std::move(entry)).texture.get();
}

}  // namespace bh::gui
