#pragma once
// An RGBA picture that shapes are painted into, anti-aliased from their signed distances:
// a pixel's coverage is how much of a one-pixel-wide band across the edge lies inside.
#include <cstdint>
#include <functional>
#include <vector>

#include "Shapes.h"

namespace icons {

// Straight (not premultiplied) colour, each part 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
// 0xRRGGBB, opaque unless told otherwise.
Rgba hex(std::uint32_t rgb, float alpha = 1);
Rgba mix(Rgba a, Rgba b, float t);

using Paint = std::function<Rgba(Point)>;
Paint solid(Rgba colour);
// `from` at the first point to `to` at the second, constant beyond them.
Paint linear(Point first, Rgba from, Point second, Rgba to);
// `inner` at the centre to `outer` at `radius` and beyond.
Paint radial(Point centre, float radius, Rgba inner, Rgba outer);
Paint placed(Paint paint, const Pose& pose);

// The share of a pixel inside an edge `distance` pixels away (negative: the centre is inside).
// `softness` widens the band: 1 is a crisp edge, more blurs it (shadows, glows).
float coverage(float distance, float softness = 1);

class Picture {
public:
  explicit Picture(int size) : Picture(size, size) {}
  Picture(int width, int height);
  // The side of a square picture.
  int size() const { return width_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Paints over what is there (source over), sampling each pixel at its centre.
  void fill(const Shape& shape, const Paint& paint, float softness = 1);
  // The colour at a pixel, straight alpha.
  Rgba at(int x, int y) const;
  // Rows from the top, four bytes a pixel. Clear pixels take the colour of the painted pixels
  // near them, so a texture filtered on the GPU shows no dark fringe.
  std::vector<std::uint8_t> rgba() const;

private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace icons
