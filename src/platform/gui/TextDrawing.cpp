/*
 * Draws a text in three steps: split it into coloured runs, lay the runs out as lines of measured
 * pieces, then place the lines by the box's anchor and add each piece to the draw list. Measuring
 * and drawing use the same font and pixel size, so the widths that decide wrapping and alignment
 * match what is drawn.
 */
#include "platform/gui/TextDrawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/Fonts.h"
#include "platform/ui/RichText.h"

namespace bh::gui {
namespace {

struct Piece {
  // A view into a run's string, so the runs must outlive the lines made from them.
  std::string_view text;
  Color color;
  float width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;
};

float measure(ImFont& font, float pixels, std::string_view text) {
  return font.CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// A word with the spaces that follow it, so wrapping never starts a line with a space.
std::size_t wordEnd(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size() && text[at] != ' ' && text[at] != '\n') ++at;
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

std::vector<Line> layOut(const std::vector<ui::TextRun>& runs, ImFont& font, const TextBox& box) {
  const float limit = box.wrap ? box.max.x - box.min.x : FLT_MAX;
  // Starts with one line so that lines.back() is valid from the outset.
  std::vector<Line> lines(1);
  for (const ui::TextRun& run : runs) {
    const std::string_view text = run.text;
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == '\n') {
        lines.emplace_back();
        ++at;
        continue;
      }
      // The newline case above guarantees at least one character here, so the loop moves on. In
      // "ab  cd" the first piece is "ab  " and ends at 4.
      const std::size_t end = wordEnd(text, at);
      Piece piece{text.substr(at, end - at), run.color, 0};
      piece.width = measure(font, box.pixels, piece.text);
      Line& line = lines.back();
      // With a limit of 100, a line at 70 and a piece of 40, the piece opens a new line. The width
      // test keeps a word wider than the box from leaving an empty line before it; it simply
      // overflows. Adding a line may invalidate the reference, hence lines.back() below.
      if (line.width > 0 && line.width + piece.width > limit) lines.emplace_back();
      lines.back().pieces.push_back(piece);
      lines.back().width += piece.width;
      at = end;
    }
  }
  return lines;
}

// Relies on anchors being numbered row by row, three to a row: value 5 is column 2, row 1.
int column(ui::TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int row(ui::TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

ImU32 packColor(const Color& color, const Color& tint) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a));
}

void drawText(ImDrawList& drawList, const TextBox& box, std::string_view text, const Color& base, const Color& tint) {
  if (text.empty() || box.pixels <= 0) return;
  ImFont* font = fonts::forPixels(box.pixels);
  const auto runs = box.rich ? ui::parseRichText(text, base) : std::vector<ui::TextRun>{{std::string(text), base}};
  const std::vector<Line> lines = layOut(runs, *font, box);
  const float lineHeight = box.pixels;
  const float height = lineHeight * static_cast<float>(lines.size());
  // Negative when the text is taller than the box; a middle row then overflows equally above and
  // below. A height of 100 with three lines of 20 leaves 40, so the middle row starts 20 down.
  const float room = box.max.y - box.min.y - height;
  float y = box.min.y + room * static_cast<float>(row(box.alignment)) * 0.5f;
  for (const Line& line : lines) {
    const float spare = box.max.x - box.min.x - line.width;
    float x = box.min.x + spare * static_cast<float>(column(box.alignment)) * 0.5f;
    for (const Piece& piece : line.pieces) {
      drawList.AddText(font, box.pixels, ImVec2(x, y), packColor(piece.color, tint), piece.text.data(),
                       piece.text.data() + piece.text.size());
      x += piece.width;
    }
    y += lineHeight;
  }
}

}  // namespace bh::gui
