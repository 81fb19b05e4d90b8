#include "platform/gui/Fonts.h"

#include <filesystem>
#include <vector>

#include <imgui.h>

#include "platform/core/Log.h"

namespace bh::gui::fonts {
namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Each about 1.5 times the one before; the UI's texts run from small labels to big titles.
constexpr float bakedSizes[] = {13, 18, 26, 38, 56, 84, 124};
// Latin-1 and the few symbols the screens use (…, arrows, ↻, ▲, ★, ⚙, ✓, ✕), not whole blocks:
// every glyph is baked at every size.
constexpr ImWchar glyphRanges[] = {0x0020, 0x00FF, 0x2026, 0x2026, 0x2190, 0x2193, 0x21BB, 0x21BB, 0x25B2, 0x25B2,
                                   0x2605, 0x2606, 0x2699, 0x2699, 0x2713, 0x2715, 0};

std::vector<ImFont*>& baked() {
  static std::vector<ImFont*> fonts;
  return fonts;
}

void build(ImFontAtlas& atlas) {
  if (std::filesystem::exists(fontFile)) {
    for (float size : bakedSizes) {
      ImFontConfig config;
      // Drawn at or below the baked size, so horizontal oversampling buys little but atlas space.
      config.OversampleH = size < 30 ? 2 : 1;
      config.OversampleV = 1;
      if (ImFont* font = atlas.AddFontFromFileTTF(fontFile, size, &config, glyphRanges)) baked().push_back(font);
    }
  }
  if (baked().empty()) {
    log::error(std::string("The font ") + fontFile + " cannot be read; texts use ImGui's built-in font");
    baked().push_back(atlas.AddFontDefault());
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
}

}  // namespace

ImFontAtlas& atlas() {
  static ImFontAtlas shared;
  static const bool built = (build(shared), true);
  (void)built;
  return shared;
}

ImFont* forPixels(float pixels) {
  atlas();
  for (ImFont* font : baked())
    if (font->FontSize >= pixels) return font;
  return baked().back();
}

}  // namespace bh::gui::fonts
