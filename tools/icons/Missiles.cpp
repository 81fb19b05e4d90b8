/*
 * Draws the missile icons from a table of looks that set colours, proportions, nose and marking.
 * Every part is built upright round one vertical axis, and one shared pose then turns, scales and
 * shifts it into the picture. Clipping to the body happens before the pose is applied, so both
 * shapes are still in upright coordinates. The fills go from shadow and flame through fins, body
 * and nose to marking and shading, and that order decides what hides what.
 */
#include "Missiles.h"

#include <cmath>

namespace icons {
namespace {

constexpr float axis = 128;      // the missile's centre line, drawn pointing up
constexpr float tail = 184;      // the bottom of its body
constexpr float tipHeight = 30;  // its tip

// An ogive from the body's top to a point: half width falls off as a rounded curve.
Shape pointedNose(float halfWidth, float base, float tip) {
  std::vector<Point> left, right;
  for (int step = 0; step <= 24; ++step) {
    // t runs from 0 at the base to 1 at the tip. The half width follows a quarter ellipse: at t =
    // 0.6 it is still 0.8 of the full one, and at 1 it is zero.
    const float t = static_cast<float>(step) / 24;
    const float half = halfWidth * std::sqrt(1 - t * t);
    const float y = base - (base - tip) * t;
    left.push_back({axis - half, y});
    right.push_back({axis + half, y});
  }
  // Up the left side and back down the right in reverse, so that the outline goes round once
  // without crossing itself.
  std::vector<Point> corners(left.begin(), left.end());
  corners.insert(corners.end(), right.rbegin(), right.rend());
  return polygon(std::move(corners));
}

Shape noseOf(const MissileLook& look) {
  // The base lies 6 pixels below the body's top, so the nose overlaps the body and hides its
  // rounded upper corners.
  const float w = look.halfWidth, base = look.bodyTop + 6;
  switch (look.noseShape) {
    case NoseShape::Pointed: return pointedNose(w, base, tipHeight);
    case NoseShape::Blunt:
      // The upper half of a circle as wide as the body; the strip added below it makes the
      // overlap.
      return unite(intersect(circle({axis, base}, w), [=](Point p) { return p.y - base; }),
                   roundedBox({axis - w, base - 4}, {axis + w, base + 6}, 0));
    case NoseShape::Dome: return pointedNose(w, base, tipHeight + 16);
    case NoseShape::Triple: {
      // At half width 26 the three noses are about 7.6 wide to each side and 16.6 apart, so the
      // outer ones end at 24.3, still within the body. Their tips are 18 pixels lower than the
      // middle one.
      const float small = w / 3.4f, apart = w * 0.64f;
      return unite({pointedNose(small, base, tipHeight + 6),
                    moved(pointedNose(small, base, tipHeight + 24), {-apart, 0}),
                    moved(pointedNose(small, base, tipHeight + 24), {apart, 0})});
    }
  }
  // Reached when the value matches no case, so the function returns a shape for any value.
  return pointedNose(w, base, tipHeight);
}

Shape finsOf(const MissileLook& look) {
  const float w = look.halfWidth, reach = look.finSweep;
  // The root runs from 52 above the tail to 4 below it, and the outer edge starts lower, which
  // sweeps the fin back. finSweep is the reach beyond the body's side.
  const Shape left = grown(
      polygon(
          {{axis - w, tail - 52}, {axis - w - reach, tail + 2}, {axis - w - reach, tail + 16}, {axis - w, tail + 4}}),
      2);
  const Shape right = grown(
      polygon(
          {{axis + w, tail - 52}, {axis + w + reach, tail + 2}, {axis + w + reach, tail + 16}, {axis + w, tail + 4}}),
      2);
  return unite(left, right);
}

// Three blades of the radiation sign round a small hub.
Shape trefoil(Point at, float radius) {
  std::vector<Shape> blades{circle(at, radius * 0.22f)};
  // Each blade is a 60 degree wedge: the one for 0 goes from -120 to -60, which is centred on
  // straight up.
  for (float start : {-120.0f, 0.0f, 120.0f}) {
    std::vector<Point> corners{at};
    for (int step = 0; step <= 8; ++step)
      corners.push_back(onCircle(at, radius, start - 90 - 30 + 60.0f * static_cast<float>(step) / 8));
    // Cut back to 0.32 of the radius while the hub has 0.22, which leaves a ring between them.
    blades.push_back(subtract(polygon(std::move(corners)), circle(at, radius * 0.32f)));
  }
  return unite(std::move(blades));
}

void paintMarking(Picture& picture, const MissileLook& look, const Shape& body, const Pose& pose) {
  const float w = look.halfWidth, top = look.bodyTop;
  const Paint accent = solid(look.accent);
  switch (look.marking) {
    case Marking::Band:
      picture.fill(placed(intersect(body, roundedBox({0, top + 14}, {256, top + 26}, 0)), pose), accent);
      break;
    case Marking::Stripes:
      // The bands fall 40 pixels from right to left across the picture. On the axis each covers
      // the 10 pixels above y.
      for (float y : {top + 12, top + 34})
        picture.fill(placed(intersect(body, polygon({{0, y + 10}, {256, y - 30}, {256, y - 20}, {0, y + 20}})), pose),
                     accent);
      break;
    case Marking::Trefoil:
      // The disc stays 3 pixels inside the body's sides, and the sign on it takes the body's
      // colour, so it looks cut out.
      picture.fill(placed(circle({axis, top + 40}, w - 3), pose), solid(look.accent));
      picture.fill(placed(trefoil({axis, top + 40}, w - 7), pose), solid(look.body));
      break;
  }
}

}  // namespace

const std::vector<MissileLook>& missileLooks() {
  // Rows that end early take the remaining fields from the defaults in MissileLook.
  static const std::vector<MissileLook> looks{
      {"missile", hex(0xcfd8dc), hex(0xe53935), hex(0xc62828), hex(0x546e7a)},
      {"missile1", hex(0xe53935), hex(0xf5f5f5), hex(0xa31515), hex(0xf5f5f5)},
      {"missile2", hex(0x1e88e5), hex(0xe3f2fd), hex(0x0d47a1), hex(0xffd54f), 16, 84, 36},
      {"missile3", hex(0x7cb342), hex(0x33691e), hex(0x33691e), hex(0x263238), 30, 104, 26, NoseShape::Blunt,
       Marking::Stripes},
      {"missile4", hex(0xfb8c00), hex(0xffe0b2), hex(0x8d4a0c), hex(0x5d4037), 26, 96, 28, NoseShape::Triple},
      {"missile5", hex(0x8e24aa), hex(0x80deea), hex(0x4a148c), hex(0xf48fb1), 20, 96, 30, NoseShape::Dome},
      {"missile6", hex(0xfdd835), hex(0x37474f), hex(0x455a64), hex(0x212121), 26, 100, 30, NoseShape::Pointed,
       Marking::Trefoil},
  };
  return looks;
}

void drawMissile(Picture& picture, const MissileLook& look) {
  // Pointing up and to the right, its middle at the picture's centre, a little smaller to fit.
  const Pose pose{{128, 128}, 45, 0.94f, {2, 6}};
  const float w = look.halfWidth;
  const Shape body = roundedBox({axis - w, look.bodyTop}, {axis + w, tail}, 8);
  const Shape nose = noseOf(look), fins = finsOf(look);
  const Shape centreFin = roundedBox({axis - 5, tail - 40}, {axis + 5, tail + 18}, 5);
  const Shape nozzle = grown(
      polygon(
          {{axis - w + 8, tail - 2}, {axis + w - 8, tail - 2}, {axis + w - 4, tail + 12}, {axis - w + 4, tail + 12}}),
      1);
  const Shape flame = unite(circle({axis, tail + 28}, 13),
                            polygon({{axis - 12, tail + 30}, {axis, tail + 66}, {axis + 12, tail + 30}}));
  const Shape core =
      unite(circle({axis, tail + 26}, 7), polygon({{axis - 6, tail + 27}, {axis, tail + 50}, {axis + 6, tail + 27}}));
  // One silhouette for the shadow, so that overlapping parts do not darken it twice.
  const Shape whole = unite({body, nose, fins, centreFin, nozzle, grown(flame, 2)});

  // Moved before it is placed, so the offset turns with the missile and the shadow falls mostly to
  // the left.
  picture.fill(placed(moved(whole, {-4, 6}), pose), solid({0, 0, 0, 0.35f}), 10);
  // The paint gets the same pose as the shape, otherwise the gradient would stay upright while the
  // flame is slanted.
  picture.fill(placed(flame, pose),
               placed(linear({0, tail + 14}, hex(0xffb300), {0, tail + 66}, hex(0xff3d00, 0.8f)), pose));
  picture.fill(placed(core, pose), solid(hex(0xfff59d)));
  picture.fill(placed(nozzle, pose), placed(linear({axis - w, 0}, hex(0x90a4ae), {axis + w, 0}, hex(0x455a64)), pose));
  picture.fill(placed(fins, pose), solid(look.fins));
  // Comes after the fins and nozzle to cover their inner ends.
  picture.fill(placed(body, pose), solid(look.body));
  // A dark seam round the nose sets it off from the body (and the warheads of a cluster apart).
  picture.fill(placed(grown(nose, 2.5f), pose), solid(mix(look.fins, {0, 0, 0, 1}, 0.3f)));
  // Covers the dark shape except for a rim of 2.5 pixels.
  picture.fill(placed(nose, pose), solid(look.nose));
  paintMarking(picture, look, body, pose);
  if (look.noseShape == NoseShape::Dome) {
    picture.fill(placed(circle({axis, tipHeight + 26}, 10), pose), solid({1, 1, 1, 0.7f}));
  }
  // Round shading: light down the left side, shade down the right.
  const Shape round = unite(body, nose);
  // Clipping to body and nose lets the straight strip end at the curved outline.
  picture.fill(placed(intersect(round, roundedBox({axis - w + 4, 0}, {axis - w + 11, 256}, 3)), pose),
               solid({1, 1, 1, 0.35f}));
  picture.fill(placed(intersect(round, roundedBox({axis + w * 0.35f, 0}, {axis + w + 2, 256}, 0)), pose),
               solid({0, 0, 0, 0.18f}));
  // Last, so that neither the marking nor the shading falls on the fin nearest the viewer.
  picture.fill(placed(centreFin, pose), solid(mix(look.fins, {0, 0, 0, 1}, 0.25f)));
}

}  // namespace icons
