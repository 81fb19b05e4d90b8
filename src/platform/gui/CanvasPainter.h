#pragma once
// Draws every UI canvas of the scene into an ImGui draw list, bottom canvas first. Not for game code.
struct ImDrawList;

namespace bh::gui {

void paintCanvases(ImDrawList& drawList);

}  // namespace bh::gui
