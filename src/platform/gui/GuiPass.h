#pragma once
// Between the GUI system and the facade: the frame's passes begin and end. Not for game code.
struct ImDrawList;

namespace bh::gui::pass {

// `interactive` false: drawing only (the top layer), so buttons draw and never click.
void begin(ImDrawList& drawList, bool interactive = true);
void end();

}  // namespace bh::gui::pass
