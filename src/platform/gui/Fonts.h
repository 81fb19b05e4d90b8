#pragma once
// DejaVu Sans baked at several pixel sizes into one atlas that every GUI context shares; text is
// drawn with the smallest baked size at least as large as asked, so it stays crisp at any scale.
// Not for game code.
struct ImFont;
struct ImFontAtlas;

namespace bh::gui::fonts {

ImFontAtlas& atlas();
ImFont* forPixels(float pixels);

}  // namespace bh::gui::fonts
