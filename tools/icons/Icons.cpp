/*
 * Builds the icons from simple shapes and paints and lists them by name with the function that
 * draws each. A drawing function joins, cuts and grows shapes in picture pixels, with y running
 * down, then fills them from back to front, so a later fill covers an earlier one. The white
 * symbols share one helper that lays the shadow first; the coloured ones lay their own layers. The
 * list also takes in the missiles and the logo, so a caller can treat every entry alike: make a
 * picture of the entry's size and call its draw.
 */
#include "Icons.h"

#include <cmath>

#include "Logo.h"
#include "Missiles.h"

namespace icons {
namespace {

constexpr Point centre{128, 128};
const Rgba white{1, 1, 1, 1};

// A soft shadow under every icon, so it reads on light and dark backgrounds alike.
void withShadow(Picture& picture, const Shape& shape, const Paint& paint) {
  // Filled before the shape, so that it shows just where it sticks out, mainly 6 pixels below.
  picture.fill(moved(shape, {0, 6}), solid({0, 0, 0, 0.35f}), 10);
  picture.fill(shape, paint);
}

Shape star(Point at, float outer, float inner) {
  std::vector<Point> corners;
  // Ten corners 36 degrees apart, even ones on the outer circle and odd ones on the inner. With y
  // down, -90 degrees points up, so corner 0 is the top tip and corner 1 is an inner one at -54.
  for (int i = 0; i < 10; ++i)
    corners.push_back(onCircle(at, i % 2 ? inner : outer, -90 + 36.0f * static_cast<float>(i)));
  return polygon(std::move(corners));
}

// Everything above the line y = `height`.
Shape above(float height) {
  // A shape gives a negative value inside: with height 118, a point at y 100 yields -18 and is in.
  return [=](Point p) { return p.y - height; };
}

void coin(Picture& picture) {
  // Four pixels above the middle, to leave room below: the shadow circle reaches down to 124 + 8 +
  // 108 = 240.
  const Point at{128, 124};
  picture.fill(circle({at.x, at.y + 8}, 108), solid({0, 0, 0, 0.35f}), 12);
  picture.fill(circle(at, 108), linear({0, 20}, hex(0xf2b233), {0, 232}, hex(0xa0600e)));
  // The smaller radius leaves 14 pixels of the darker disc showing as a rim.
  picture.fill(circle(at, 94), linear({0, 34}, hex(0xffe680), {0, 218}, hex(0xf0a424)));
  picture.fill(outline(circle(at, 78), 3), solid(hex(0xc98316, 0.75f)));
  const Shape mark = grown(star(at, 46, 20), 3);
  picture.fill(moved(mark, {0, 4}), solid(hex(0xb86e0c)));
  picture.fill(mark, linear({0, 80}, hex(0xfff6c4), {0, 170}, hex(0xffc83d)));
  // A crescent of light on the upper left.
  picture.fill(subtract(circle(at, 88), circle({at.x + 12, at.y + 16}, 90)), solid({1, 1, 1, 0.45f}));
}

void gear(Picture& picture) {
  std::vector<Shape> parts{circle(centre, 74)};
  // The tooth starts at x 184, well inside the body, whose edge is at 128 + 74 = 202, so the union
  // has no gap at the root.
  const Shape tooth = grown(polygon({{184, 112}, {222, 116}, {222, 140}, {184, 144}}), 6);
  for (int i = 0; i < 8; ++i) parts.push_back(placed(tooth, {centre, 45.0f * static_cast<float>(i)}));
  // The hole is cut after the union, so it goes through whatever the parts cover there.
  withShadow(picture, subtract(unite(std::move(parts)), circle(centre, 32)), solid(white));
}

void cart(Picture& picture) {
  const Shape frame = polyline({{26, 58}, {56, 58}, {82, 166}, {200, 166}}, 10);
  Shape basket = grown(polygon({{70, 88}, {214, 88}, {196, 144}, {86, 144}}), 6);
  // Cuts three upright slots 12 pixels wide, each pass taking the result of the last.
  for (float x : {108.0f, 142.0f, 176.0f}) basket = subtract(basket, roundedBox({x - 6, 100}, {x + 6, 132}, 6));
  const Shape wheels = unite(circle({98, 200}, 17), circle({184, 200}, 17));
  withShadow(picture, unite({frame, basket, wheels}), solid(white));
}

void restart(Picture& picture) {
  constexpr float radius = 74, end = 250;
  // The arrow head sits at 250 degrees, at the upper left. There, along follows the circle in the
  // direction of growing angle and across points away from the centre.
  const Point tip = onCircle(centre, radius, end);
  const float angle = end * 3.14159265f / 180;
  const Point along{-std::sin(angle), std::cos(angle)}, across{std::cos(angle), std::sin(angle)};
  const Shape head = grown(polygon({{tip.x + along.x * 36, tip.y + along.y * 36},
                                    {tip.x + across.x * 34 - along.x * 8, tip.y + across.y * 34 - along.y * 8},
                                    {tip.x - across.x * 34 - along.x * 8, tip.y - across.y * 34 - along.y * 8}}),
                           4);
  // The arc stops 6 degrees early, about 7.7 pixels at this radius, which is close to the head's
  // base 8 pixels behind the tip; so its end does not poke out in front.
  withShadow(picture, unite(arc(centre, radius, 17, -12, end - 6), head), solid(white));
}

void play(Picture& picture) {
  withShadow(picture, grown(polygon({{96, 66}, {202, 128}, {96, 190}}), 14), solid(white));
}

void rating(Picture& picture) {
  // Centred at y 134 because a star reaches less far down than up: 106 above the centre but about
  // 86 below.
  const Shape shape = grown(star({128, 134}, 106, 46), 8);
  picture.fill(moved(shape, {0, 6}), solid({0, 0, 0, 0.35f}), 10);
  picture.fill(shape, solid(hex(0xe08a00)));
  const Shape face = grown(star({128, 134}, 94, 40), 6);
  picture.fill(face, linear({0, 40}, hex(0xffe45c), {0, 220}, hex(0xffaa00)));
  picture.fill(intersect(face, above(118)), solid({1, 1, 1, 0.22f}));
}

void lock(Picture& picture) {
  // With y down, 270 degrees points up, so going from 180 round to 0 passes over the top. The ends
  // at x 84 and 172 meet the bars, which run 8 pixels into the body.
  const Shape shackle =
      unite({arc({128, 102}, 44, 13, 180, 0), segment({84, 102}, {84, 128}, 13), segment({172, 102}, {172, 128}, 13)});
  const Shape keyhole = unite(circle({128, 162}, 16), polygon({{121, 168}, {135, 168}, {141, 202}, {115, 202}}));
  const Shape body = subtract(roundedBox({58, 120}, {198, 228}, 22), keyhole);
  withShadow(picture, unite(shackle, body), solid(white));
}

void check(Picture& picture) { withShadow(picture, polyline({{56, 134}, {104, 182}, {202, 82}}, 21), solid(white)); }

void close(Picture& picture) {
  withShadow(picture, unite(segment({70, 70}, {186, 186}, 21), segment({186, 70}, {70, 186}, 21)), solid(white));
}

void badge(Picture& picture) {
  const Point at{128, 124};
  picture.fill(circle({at.x, at.y + 7}, 106), solid({0, 0, 0, 0.35f}), 10);
  picture.fill(circle(at, 106), solid(white));
  picture.fill(circle(at, 92), linear({0, 32}, hex(0xff6b5e), {0, 216}, hex(0xd62a1f)));
  picture.fill(unite(roundedBox({113, 56}, {143, 148}, 15), circle({128, 182}, 17)), solid(white));
}

void speaker(Picture& picture) {
  const Shape box = roundedBox({36, 98}, {84, 158}, 10);
  const Shape cone = grown(polygon({{76, 104}, {130, 62}, {130, 194}, {76, 152}}), 6);
  const Shape waves = unite(arc({138, 128}, 40, 11, -48, 48), arc({138, 128}, 76, 11, -52, 52));
  withShadow(picture, unite({box, cone, waves}), solid(white));
}

void vibration(Picture& picture) {
  const Shape phone = subtract(roundedBox({90, 40}, {166, 216}, 20), roundedBox({104, 62}, {152, 188}, 6));
  const Shape button = circle({128, 202}, 6);
  const auto zigzag = [](float x) {
    std::vector<Point> points;
    // Five points swing 9 pixels either side of x and go from y 88 to 168, centred on 128.
    for (int i = 0; i < 5; ++i) points.push_back({x + (i % 2 ? 9.0f : -9.0f), 88 + 20.0f * static_cast<float>(i)});
    return polyline(points, 8);
  };
  withShadow(picture, unite({subtract(phone, button), zigzag(58), zigzag(198)}), solid(white));
}

void upgrade(Picture& picture) {
  const Shape arrow =
      grown(polygon({{128, 42}, {206, 122}, {164, 122}, {164, 212}, {92, 212}, {92, 122}, {50, 122}}), 9);
  withShadow(picture, arrow, solid(white));
}

}  // namespace

const std::vector<Icon>& gameIcons() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<Icon> icons = [] {
    std::vector<Icon> list{{"coin", coin},      {"gear", gear},   {"cart", cart},       {"restart", restart},
                           {"play", play},      {"star", rating}, {"lock", lock},       {"check", check},
                           {"close", close},    {"badge", badge}, {"speaker", speaker}, {"vibration", vibration},
                           {"upgrade", upgrade}};
    // The look is captured by copy, so each entry owns its data.
    for (const MissileLook& look : missileLooks())
      list.push_back({look.name, [look](Picture& picture) { drawMissile(picture, look); }});
    // The logo replaces the default square size.
    list.push_back({"blockmelt-logo", drawBlockMeltLogo, logoWidth, logoHeight});
    return list;
  }();
  return icons;
}

}  // namespace icons
