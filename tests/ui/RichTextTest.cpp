// Colour tags split a text into coloured runs; what does not parse is shown as typed.
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace bh {
namespace {

// Neutral grey that matches no tag colour used in the cases, so a run that wrongly keeps or loses
// its tag colour shows up.
const Color base{0.2f, 0.2f, 0.2f, 1};
// 136 is hex 88, so the tag #00ff88ff must give each byte divided by 255.
const Color green{0, 1, 136 / 255.0f, 1};
const Color red{1, 0, 0, 1};
// Hex 80 is 128, which makes the alpha about 0.502 rather than exactly a half.
const Color halfBlue{0, 0, 1, 128 / 255.0f};

struct RichCase {
  const char* text;
  // Expected runs in text order; empty when no visible characters remain, as for a tag pair with
  // nothing inside.
  std::vector<ui::TextRun> runs;
  friend void PrintTo(const RichCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoColouredRuns) {
  // Compares whole lists, so an extra empty run or two unmerged neighbours of one colour fail as
  // surely as a wrong colour.
  EXPECT_EQ(ui::parseRichText(GetParam().text, base), GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", {{"plain", base}}}, RichCase{"", {}},
        RichCase{"<color=#00ff88ff>CLEARED!</color>", {{"CLEARED!", green}}},
        RichCase{"a <color=#FF0000>b</color> c", {{"a ", base}, {"b", red}, {" c", base}}},
        RichCase{"<color=#ff0000ff>x<color=#0000ff80>y</color>z</color>", {{"x", red}, {"y", halfBlue}, {"z", red}}},
        RichCase{"<color=#ff0000ff></color>", {}},
        // Not tags: shown as typed, in the colour around them.
        RichCase{"<color=#zz0000ff>x</color>", {{"<color=#zz0000ff>x</color>", base}}},
        RichCase{"<color=#ff00>x</color>", {{"<color=#ff00>x</color>", base}}},
        RichCase{"<b>bold</b>", {{"<b>bold</b>", base}}}, RichCase{"a < b", {{"a < b", base}}},
        RichCase{"<color=#ff0000ff>never closed", {{"<color=#ff0000ff>never closed", base}}},
        RichCase{"</color>stray", {{"</color>stray", base}}},
        RichCase{"<color=#ff0000ff><color=#ff0000ff>x</color>", {{"<color=#ff0000ff>", base}, {"x", red}}}));

}  // namespace
}  // namespace bh
