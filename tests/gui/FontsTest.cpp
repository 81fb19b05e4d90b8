// The texts of the screens find their symbols in the baked font, not the fallback box.
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/gui/Fonts.h"

namespace bh::gui {
namespace {

TEST(Fonts, TheSymbolsTheScreensUseAreBakedAtEverySize) {
  fonts::atlas();
  const ImWchar symbols[] = {0x2026, 0x2191, 0x21BB, 0x25B2, 0x2605, 0x2699, 0x2713, 0x2715, 0x00D7, 0x00E9};
  for (float pixels : {14.0f, 40.0f, 120.0f}) {
    ImFont* font = fonts::forPixels(pixels);
    ASSERT_NE(font, nullptr);
    for (ImWchar symbol : symbols) EXPECT_NE(font->FindGlyphNoFallback(symbol), nullptr) << std::hex << symbol;
  }
}

}  // namespace
}  // namespace bh::gui
