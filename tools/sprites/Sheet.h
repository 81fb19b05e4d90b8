#pragma once
// An RGBA picture of straight colour, cut into equal cells for flip-book animations (cell 0 at the
// top left, left to right along the top row first, as the flip-book reads them).
#include <cstdint>
#include <functional>
#include <vector>

namespace sprites {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

class Sheet {
public:
  Sheet(int cellSize, int columns, int rows);

  int width() const { return cellSize_ * columns_; }
  int height() const { return cellSize_ * rows_; }
  int cells() const { return columns_ * rows_; }
  // Paints every pixel of one cell; the painter gets the point in the cell as -1..1 on both axes
  // (y up) and returns the pixel's colour.
  void paintCell(int cell, const std::function<Rgba(float x, float y)>& painter);
  // Paints the whole picture; u and v run 0..1 (v from the top).
  void paint(const std::function<Rgba(float u, float v)>& painter);
  Rgba at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width() + x)]; }
  // Rows from the top, four bytes a pixel.
  std::vector<std::uint8_t> rgba() const;

private:
  int cellSize_, columns_, rows_;
  std::vector<Rgba> pixels_;
};

}  // namespace sprites
