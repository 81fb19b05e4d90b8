/*
 * Composes many pictures into one opaque sheet of equal cells. The sheet is sized from the largest
 * shrunk picture and filled with the background first; then each picture is averaged down into its
 * cell and its number is drawn over it. Label and background drawing goes through one clipped,
 * blending pixel write, while the pasting writes straight to the bytes and relies on the layout to
 * stay in range.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <array>
#include <string>

namespace contact {
namespace {

constexpr int gap = 8;
constexpr int glyphScale = 4;
constexpr std::array<std::uint8_t, 4> background{24, 26, 32, 255};
constexpr std::array<std::uint8_t, 4> labelBack{20, 20, 20, 220};
constexpr std::array<std::uint8_t, 4> labelInk{255, 230, 90, 255};

// Digits 0-9, five columns by seven rows, one byte a row (high bit on the left).
constexpr std::uint8_t digits[10][7] = {
    {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70}, {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70},
    {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0xF8}, {0xF8, 0x10, 0x20, 0x10, 0x08, 0x88, 0x70},
    {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10, 0x10}, {0xF8, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70},
    {0x30, 0x40, 0x80, 0xF0, 0x88, 0x88, 0x70}, {0xF8, 0x08, 0x10, 0x20, 0x40, 0x40, 0x40},
    {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70}, {0x70, 0x88, 0x88, 0x78, 0x08, 0x10, 0x60}};

// Drops points outside the image, so callers need not clip. Blends in whole numbers: the label's
// backing, 20 at alpha 220, over white gives (20 * 220 + 255 * 35) / 255 = 52.
void put(Image& image, int x, int y, const std::array<std::uint8_t, 4>& colour) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  const int alpha = colour[3];
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<std::uint8_t>((colour[c] * alpha + pixel[c] * (255 - alpha)) / 255);
  pixel[3] = 255;
}

void fill(Image& image, int x, int y, int width, int height, const std::array<std::uint8_t, 4>& colour) {
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) put(image, column, row, colour);
}

void drawLabel(Image& image, int x, int y, int number) {
  const std::string text = std::to_string(number);
  // Five columns of a digit and one blank. Two digits thus need a backing 2 * 24 + 8 = 56 wide,
  // with a margin of one glyph pixel round the text.
  const int advance = 6 * glyphScale;
  fill(image, x, y, static_cast<int>(text.size()) * advance + 2 * glyphScale, 9 * glyphScale, labelBack);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int digit = text[i] - '0';
    // A minus sign has no glyph, but i still moves on, so it leaves a blank place before the
    // digits.
    if (digit < 0 || digit > 9) continue;
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column)
        if (digits[digit][row] & (0x80 >> column))
          fill(image, x + glyphScale + static_cast<int>(i) * advance + column * glyphScale,
               y + glyphScale + row * glyphScale, glyphScale, glyphScale, labelInk);
  }
}

// Averages each shrink x shrink block of `picture` into one pixel at (left, top) of `sheet`.
void paste(Image& sheet, const Image& picture, int left, int top, int shrink) {
  // Whole division drops a remainder at the right and bottom: a width of 1003 shrunk by 4 gives
  // 250, and the last three columns go unused.
  const int width = picture.width / shrink, height = picture.height / shrink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::array<int, 4> sum{};
      for (int dy = 0; dy < shrink; ++dy)
        for (int dx = 0; dx < shrink; ++dx) {
          const std::uint8_t* pixel =
              &picture.rgba[(static_cast<std::size_t>(y * shrink + dy) * picture.width + x * shrink + dx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += pixel[c];
        }
      // There is no bounds check here: the target must have room for the whole shrunk picture,
      // which composeSheet ensures by taking the largest size for its cells.
      std::uint8_t* out = &sheet.rgba[(static_cast<std::size_t>(top + y) * sheet.width + left + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / (shrink * shrink));
      out[3] = 255;
    }
}

}  // namespace

Image composeSheet(const std::vector<Image>& pictures, const std::vector<int>& labels, int columns, int shrink) {
  Image sheet;
  // Input that cannot be laid out gives an empty 0 x 0 image. This also keeps zero from being a
  // divisor below.
  if (pictures.empty() || columns < 1 || shrink < 1) return sheet;
  int cellWidth = 0, cellHeight = 0;
  for (const Image& picture : pictures) {
    cellWidth = std::max(cellWidth, picture.width / shrink);
    cellHeight = std::max(cellHeight, picture.height / shrink);
  }
  const int count = static_cast<int>(pictures.size());
  // With fewer pictures than columns the sheet narrows to fit: 3 pictures at 5 columns use 3.
  const int used = std::min(columns, count);
  // Rounds up, so a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (count + columns - 1) / columns;
  // One gap more than there are cells, for both borders: 3 cells of 100 give 300 + 4 * 8 = 332.
  sheet.width = used * cellWidth + (used + 1) * gap;
  sheet.height = rows * cellHeight + (rows + 1) * gap;
  sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
  fill(sheet, 0, 0, sheet.width, sheet.height, background);
  for (int i = 0; i < count; ++i) {
    // With 3 columns of width 100, picture 4 falls in column 1 of row 1, so its left is 8 + 108 =
    // 116.
    const int left = gap + (i % columns) * (cellWidth + gap);
    const int top = gap + (i / columns) * (cellHeight + gap);
    paste(sheet, pictures[i], left, top, shrink);
    // Drawn after the paste, which would otherwise cover it. Pictures beyond the end of the labels
    // go without one.
    if (i < static_cast<int>(labels.size())) drawLabel(sheet, left, top, labels[i]);
  }
  return sheet;
}

}  // namespace contact
