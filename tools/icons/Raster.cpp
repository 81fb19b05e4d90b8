/*
 * Turns signed-distance shapes and colour functions into pixels. A fill asks the shape for its
 * distance at each pixel centre, converts that to coverage, and blends the paint's colour in
 * premultiplied form over what earlier fills left, so the order of fills decides what lies on top.
 * Reading a pixel divides the alpha out again, and the byte export builds on that. Paints are
 * closures holding copies of their parameters, so they outlive the call that made them.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace icons {

// Shifts each byte down before masking it: 0xFF8000 gives r = 1, g = 128/255, about 0.502, and b =
// 0.
Rgba hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>(rgb >> 16 & 0xff) / 255, static_cast<float>(rgb >> 8 & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255, alpha};
}

// Blends alpha along with the colour. t is not clamped here; both gradients clamp it before
// calling.
Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint solid(Rgba colour) {
  return [=](Point) { return colour; };
}

// Projects p onto the axis between the two points, so moving sideways leaves the colour alone.
// From (0,0) to (0,10), the point (7,5) gives t = 50/100 = 0.5. The points must differ, since
// their squared distance is the divisor.
Paint linear(Point first, Rgba from, Point second, Rgba to) {
  const Point axis{second.x - first.x, second.y - first.y};
  const float squared = axis.x * axis.x + axis.y * axis.y;
  return [=](Point p) {
    const float t = ((p.x - first.x) * axis.x + (p.y - first.y) * axis.y) / squared;
    return mix(from, to, std::clamp(t, 0.0f, 1.0f));
  };
}

Paint radial(Point centre, float radius, Rgba inner, Rgba outer) {
  return [=](Point p) {
    return mix(inner, outer, std::clamp(std::hypot(p.x - centre.x, p.y - centre.y) / radius, 0.0f, 1.0f));
  };
}

// Takes the image point back into the local frame before asking the paint, so a paint and a shape
// placed with the same pose stay lined up.
Paint placed(Paint paint, const Pose& pose) {
  return [=](Point p) { return paint(pose.toLocal(p)); };
}

float coverage(float distance, float softness) { return std::clamp(0.5f - distance / softness, 0.0f, 1.0f); }

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Picture::fill(const Shape& shape, const Paint& paint, float softness) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float covered = coverage(shape(centre), softness);
      if (covered <= 0) continue;
      const Rgba colour = paint(centre);
      const float alpha = colour.a * covered;
      Rgba& pixel =
          pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      const float keep = 1 - alpha;
      // The stored colour is premultiplied, so the old one is only scaled by what shows through:
      // half-transparent red over opaque blue gives {0.5, 0, 0.5, 1}.
      pixel = {colour.r * alpha + pixel.r * keep, colour.g * alpha + pixel.g * keep, colour.b * alpha + pixel.b * keep,
               alpha + pixel.a * keep};
    }
}

Rgba Picture::at(int x, int y) const {
  const Rgba& pixel =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  // A clear pixel holds no colour to recover, and its alpha cannot be a divisor.
  if (pixel.a <= 0) return {};
  return {pixel.r / pixel.a, pixel.g / pixel.a, pixel.b / pixel.a, pixel.a};
}

std::vector<std::uint8_t> Picture::rgba() const {
  const auto count = pixels_.size();
  std::vector<Rgba> straight(count);
  std::vector<bool> known(count);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      straight[i] = at(x, y);
      known[i] = pixels_[i].a > 0;
    }
  // Each round gives every clear pixel next to a known one the mean of its known neighbours.
  for (int round = 0; round < 16; ++round) {
    // New finds go into a copy, so they cannot feed other pixels in the same round. The colour
    // thus spreads one pixel a round in every direction, whatever the scan order, and reaches at
    // most 16 pixels out.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        if (known[i]) continue;
        Rgba sum;
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const auto n =
                static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx);
            if (!known[n]) continue;
            sum = {sum.r + straight[n].r, sum.g + straight[n].g, sum.b + straight[n].b, 0};
            ++found;
          }
        if (found == 0) continue;
        // Alpha stays 0: the pixel remains invisible and only lends its colour to filtering.
        straight[i] = {sum.r / static_cast<float>(found), sum.g / static_cast<float>(found),
                       sum.b / static_cast<float>(found), 0};
        next[i] = true;
      }
    known = std::move(next);
  }
  std::vector<std::uint8_t> bytes(count * 4);
  const auto byte = [](float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i * 4] = byte(straight[i].r);
    bytes[i * 4 + 1] = byte(straight[i].g);
    bytes[i * 4 + 2] = byte(straight[i].b);
    bytes[i * 4 + 3] = byte(straight[i].a);
  }
  return bytes;
}

}  // namespace icons
