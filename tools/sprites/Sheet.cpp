/*
 * Fills a grid of pixels by calling a painter once per pixel centre, either in one cell's own
 * coordinates or across the whole sheet, and exports the stored colours as bytes. Painting
 * replaces what was there; nothing is blended.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>

namespace sprites {
namespace {

std::uint8_t byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

// The pixel count reads the three size members through width() and height(), so they must stay
// declared before pixels_.
Sheet::Sheet(int cellSize, int columns, int rows)
    : cellSize_(cellSize), columns_(columns), rows_(rows), pixels_(static_cast<std::size_t>(width() * height())) {}

void Sheet::paintCell(int cell, const std::function<Rgba(float x, float y)>& painter) {
  // In a sheet of 4 columns of 128, cell 5 starts at (128, 128).
  const int left = (cell % columns_) * cellSize_, top = (cell / columns_) * cellSize_;
  for (int y = 0; y < cellSize_; ++y)
    for (int x = 0; x < cellSize_; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(cellSize_) * 2 - 1;
      // Flipped, because rows run downwards while the painter's y points up.
      const float py = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(cellSize_) * 2;
      pixels_[static_cast<std::size_t>((top + y) * width() + left + x)] = painter(px, py);
    }
}

// Cell borders play no part here, and v runs down, unlike the y of paintCell.
void Sheet::paint(const std::function<Rgba(float u, float v)>& painter) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x)
      pixels_[static_cast<std::size_t>(y * width() + x)] =
          painter((static_cast<float>(x) + 0.5f) / static_cast<float>(width()),
                  (static_cast<float>(y) + 0.5f) / static_cast<float>(height()));
}

std::vector<std::uint8_t> Sheet::rgba() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const Rgba& pixel : pixels_) {
    bytes.push_back(byte(pixel.r));
    bytes.push_back(byte(pixel.g));
    bytes.push_back(byte(pixel.b));
    bytes.push_back(byte(pixel.a));
  }
  return bytes;
}

}  // namespace sprites
