/*
 * Paints the effect pictures from formulas: each combines a distance from some centre or curve
 * with fractal noise, and turns the result into colour and alpha. The fireball and smoke step
 * through their cells as animation frames, while the others are single still pictures. Every sheet
 * has its own fixed noise seed, so repeated runs give the same art.
 */
#include "Sprites.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace sprites {
namespace {

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
Rgba mix(Rgba a, Rgba b, float t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)}; }

// Fire colours by heat: white core, yellow, orange, deep red, then soot.
Rgba fireColour(float heat) {
  const Rgba soot{0.18f, 0.12f, 0.10f, 1}, red{0.75f, 0.12f, 0.03f, 1}, orange{1, 0.48f, 0.08f, 1},
      yellow{1, 0.85f, 0.35f, 1}, white{1, 0.98f, 0.88f, 1};
  // Each quarter of the heat range blends two neighbouring colours: 0.375 is halfway from red to
  // orange. Heat below 0 is not caught here; the caller clamps it.
  if (heat < 0.25f) return mix(soot, red, heat / 0.25f);
  if (heat < 0.5f) return mix(red, orange, (heat - 0.25f) / 0.25f);
  if (heat < 0.75f) return mix(orange, yellow, (heat - 0.5f) / 0.25f);
  return mix(yellow, white, clamp01((heat - 0.75f) / 0.25f));
}

// Clear towards a cell's border, so a filtered cell never picks up its neighbour's shape.
float cellFade(float x, float y) { return clamp01((1 - std::max(std::abs(x), std::abs(y))) * 8); }

}  // namespace

Sheet fireballSheet() {
  Sheet sheet(128, 4, 2);
  const Noise noise(11);
  for (int cell = 0; cell < sheet.cells(); ++cell) {
    // Runs from 0 in the first cell to exactly 1 in the last, hence the division by one less than
    // the count.
    const float t = static_cast<float>(cell) / static_cast<float>(sheet.cells() - 1);
    const float radius = 0.36f + 0.4f * t;
    sheet.paintCell(cell, [&](float x, float y) {
      const float distance = std::sqrt(x * x + y * y) / radius;
      // The billows rise as the ball burns out.
      const float billow = noise.fractal(x * 2.6f + 3, y * 2.6f - t * 2.2f, 5);
      // Positive inside the ball. Noise of 0.5 leaves the rim at the radius, and other values push
      // it in or out, more strongly as t grows, so the outline breaks up.
      const float body = 1 - distance + (billow - 0.5f) * (0.9f + t);
      // Cools over time: at the centre with middling noise, body is 1, giving 1.95, clamped to
      // white, in the first frame but 0.4 + 0.25 - 0.35 = 0.3, a deep red, in the last.
      const float heat = clamp01(body * (1.7f - 1.3f * t) + 0.25f - 0.35f * t);
      Rgba colour = fireColour(heat);
      // Full alpha is reached a little way in from the rim, and the last frame keeps 45 percent of
      // it.
      colour.a = clamp01(body * 3.5f) * (1 - 0.55f * t * t) * cellFade(x, y);
      return colour;
    });
  }
  return sheet;
}

Sheet smokeSheet() {
  Sheet sheet(128, 4, 2);
  const Noise noise(23);
  for (int cell = 0; cell < sheet.cells(); ++cell) {
    const float t = static_cast<float>(cell) / static_cast<float>(sheet.cells() - 1);
    const float radius = 0.42f + 0.5f * t;
    sheet.paintCell(cell, [&](float x, float y) {
      const float distance = std::sqrt(x * x + y * y) / radius;
      // Shifting the sample point with t makes the pattern drift left and up from frame to frame.
      const float puff = noise.fractal(x * 2.2f + t * 0.8f, y * 2.2f - t * 1.4f, 5);
      const float density = clamp01((1 - distance) * 1.6f + (puff - 0.5f) * 1.3f);
      // Thick puffs and the upper side come out lighter, as if lit from above.
      const float shade = mix(0.42f, 0.78f, clamp01(puff * 1.2f + y * 0.2f));
      // Thins from 0.95 to 0.2 of the density while the radius grows, so the smoke seems to
      // disperse.
      return Rgba{shade, shade * 0.97f, shade * 0.93f, density * (0.95f - 0.75f * t) * cellFade(x, y)};
    });
  }
  return sheet;
}

Sheet beamStrip() {
  Sheet sheet(64, 4, 1);  // 256 × 64, tiling along u
  const Noise noise(37);
  sheet.paint([&](float u, float v) {
    // Periodic in u: the lattice wraps every 8 cells across the strip's length.
    const float wobble = (noise.fractal(u * 8, v * 2, 3, 8) - 0.5f) * 0.35f;
    // Distance from the wavering centre line, about -1 to 1 over the strip's height.
    const float across = (v - 0.5f - wobble * 0.5f) * 2;
    // A narrow peak inside a wide one: at 0.2 from the line the core is down to 0.33 while the
    // glow is still 0.85.
    const float core = std::exp(-across * across * 28);
    const float glow = std::exp(-across * across * 4);
    // Sampled at one fixed height, so brightness varies only along the beam. The period of 16
    // matches u * 16, which keeps the ends joined.
    const float pulse = 0.75f + 0.25f * noise.fractal(u * 16, 0.5f, 2, 16);
    const float light = clamp01(core * 1.2f + glow * 0.5f * pulse);
    return Rgba{mix(0.25f, 1, core), mix(0.7f, 1, core), 1, light};
  });
  return sheet;
}

Sheet slashCrescent() {
  Sheet sheet(128, 2, 1);  // 256 × 128
  const Noise noise(41);
  sheet.paint([&](float u, float v) {
    const float x = u * 2 - 1, y = (1 - v) * 2 - 1;
    // Between an outer circle and an inner one set lower: a crescent thick in the middle.
    const float outer = 1.15f - std::hypot(x, (y + 0.55f) * 1.4f);
    const float inner = std::hypot(x * 1.05f, (y + 1.1f) * 1.4f) - 1.2f;
    // Positive only inside the outer curve and beyond the inner one. On the middle line that is y
    // from about -0.24 to 0.27.
    const float band = std::min(outer, inner);
    // Brings both tips to nothing at |x| = 0.95, before the picture's border.
    const float taper = clamp01(1 - std::abs(x) * 1.05f);
    // Noise changes eight times faster along x than along y, which draws it out into upright
    // streaks.
    const float streak = 0.6f + 0.4f * noise.fractal(x * 12, y * 1.5f, 3);
    const float alpha = clamp01(band * 14) * taper * streak;
    // 1 at the outer rim and 0 from 0.125 inwards, so the rim is white and the rest blue.
    const float edge = clamp01(1 - outer * 8);
    return Rgba{mix(0.55f, 1, edge), mix(0.8f, 1, edge), 1, alpha};
  });
  return sheet;
}

Sheet leaf() {
  Sheet sheet(64, 1, 1);
  const Noise noise(53);
  sheet.paintCell(0, [&](float x, float y) {
    // A pointed oval along the diagonal with a vein down its middle.
    const float along = (x + y) * 0.7071f, across = (x - y) * 0.7071f;
    // Widest at the middle, 0.42 to either side, and closing to a point at along = -1 and 1.
    const float halfWidth = 0.42f * (1 - along * along);
    const float inside = halfWidth - std::abs(across);
    // At most 0.35, so the leaf's own tint still shows through the vein.
    const float vein = clamp01(1 - std::abs(across) * 30) * 0.35f;
    const float tint = noise.fractal(x * 3 + 5, y * 3, 3);
    // Stretches the noise about its middle: 0.5 stays halfway, while below about 0.19 is fully
    // green and above about 0.81 fully orange.
    Rgba colour = mix(Rgba{0.45f, 0.62f, 0.12f, 1}, Rgba{0.92f, 0.55f, 0.1f, 1}, clamp01(tint * 1.6f - 0.3f));
    colour = mix(colour, Rgba{0.35f, 0.25f, 0.08f, 1}, vein);
    // The steep factor keeps the edge crisp; the cut at 0.98 trims the thin tips.
    colour.a = clamp01(inside * 40) * (std::abs(along) < 0.98f ? 1.0f : 0.0f);
    return colour;
  });
  return sheet;
}

std::vector<Sprite> effectSprites() {
  return {{"fireball", fireballSheet()},
          {"smoke", smokeSheet()},
          {"beam", beamStrip()},
          {"slash", slashCrescent()},
          {"leaf", leaf()}};
}

}  // namespace sprites
