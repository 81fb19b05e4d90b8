#pragma once
// Draws every UI canvas of the scene into an ImGui draw list, bottom canvas first. Not for game code.
struct ImDrawList;

namespace bh::gui {

class SpriteTextures;

// `textures` keeps the images' pictures decoded from one frame to the next.
void paintCanvases(ImDrawList& drawList, SpriteTextures& textures);

}  // namespace bh::gui
