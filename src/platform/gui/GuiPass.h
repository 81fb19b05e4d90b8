#pragma once
// Between the GUI system and the facade: the frame's passes begin and end. Not for game code.
struct ImDrawList;

namespace bh::gui::pass {

void begin(ImDrawList& drawList);
void end();

}  // namespace bh::gui::pass
