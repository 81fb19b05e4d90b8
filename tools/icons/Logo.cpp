/*
 * Draws the title logo: three stacked blocks with running drops, and the title spelled from a
 * small stroke alphabet. Letters are kept in unit cells as straight strokes and arcs; they are
 * scaled to the wanted height, joined into one shape for the whole text, and filled twice, first
 * grown as a dark outline and then with a gradient.
 */
#include "Logo.h"

#include <map>
#include <vector>

namespace icons {
namespace {

// A letter as strokes in a cell 0.7 wide and 1 high, y down.
struct Stroke {
  std::vector<Point> points;
};
// Angles run clockwise on screen from the right, as y points down: -90 to 90 is the right half, as
// in B.
struct Bow {
  Point centre;
  float radius, fromDegrees, toDegrees;
};
struct Letter {
  std::vector<Stroke> strokes;
  std::vector<Bow> bows;
};

const std::map<char, Letter>& letters() {
  // Holds just the letters of the title. A text with another character, apart from a space, makes
  // at() throw in words.
  static const std::map<char, Letter> table{
      {'B',
       {{{{{0, 0}, {0, 1}}}, {{{0, 0}, {0.4f, 0}}}, {{{0, 0.48f}, {0.42f, 0.48f}}}, {{{0, 1}, {0.44f, 1}}}},
        {{{0.4f, 0.24f}, 0.24f, -90, 90}, {{0.44f, 0.74f}, 0.26f, -90, 90}}}},
      {'L', {{{{{0, 0}, {0, 1}, {0.62f, 1}}}}, {}}},
      {'O', {{}, {{{0.4f, 0.5f}, 0.45f, 0, 359.9f}}}},
      {'C', {{}, {{{0.42f, 0.5f}, 0.45f, 40, 320}}}},
      {'K', {{{{{0, 0}, {0, 1}}}, {{{0.66f, 0}, {0, 0.6f}}}, {{{0.22f, 0.42f}, {0.68f, 1}}}}, {}}},
      {'M', {{{{{0, 1}, {0, 0}, {0.36f, 0.62f}, {0.72f, 0}, {0.72f, 1}}}}, {}}},
      {'E', {{{{{0.62f, 0}, {0, 0}, {0, 1}, {0.62f, 1}}}, {{{0, 0.5f}, {0.5f, 0.5f}}}}, {}}},
      {'T', {{{{{0, 0}, {0.72f, 0}}}, {{{0.36f, 0}, {0.36f, 1}}}}, {}}},
  };
  return table;
}

Shape letterShape(const Letter& letter, Point at, float height, float halfWidth) {
  std::vector<Shape> parts;
  // Both axes scale by the height, which keeps the proportions: at height 66, the unit point
  // (0.62, 1) lies 40.9 right and 66 down.
  const auto place = [&](Point unit) { return Point{at.x + unit.x * height, at.y + unit.y * height}; };
  for (const Stroke& stroke : letter.strokes) {
    std::vector<Point> points;
    for (Point point : stroke.points) points.push_back(place(point));
    parts.push_back(polyline(points, halfWidth));
  }
  for (const Bow& bow : letter.bows)
    parts.push_back(arc(place(bow.centre), bow.radius * height, halfWidth, bow.fromDegrees, bow.toDegrees));
  return unite(std::move(parts));
}

// The words, left edge at x, cap line at y.
Shape words(const char* text, float x, float y, float height, float halfWidth) {
  std::vector<Shape> parts;
  for (const char* c = text; *c; ++c) {
    if (*c == ' ') {
      x += 0.45f * height;
      continue;
    }
    parts.push_back(letterShape(letters().at(*c), {x, y}, height, halfWidth));
    // M, C and O are wider and advance further: 67.3 pixels at height 66, against 56.8 for the
    // others.
    x += (*c == 'M' || *c == 'C' || *c == 'O' ? 1.02f : 0.86f) * height;
  }
  return unite(std::move(parts));
}

// A block with drops running off its lower edge, as if it stood on a hot plate.
void meltingBlock(Picture& picture, Point min, Point max, Rgba top, Rgba bottom) {
  std::vector<Shape> drops;
  const float width = max.x - min.x;
  for (float share : {0.2f, 0.55f, 0.85f}) {
    // Drops further right run longer: on a block 110 wide, about 8.4 pixels at share 0.2 and 14.1
    // at 0.85.
    const float x = min.x + width * share, length = width * (0.06f + 0.08f * share);
    drops.push_back(segment({x, max.y - 4}, {x, max.y + length}, width * 0.07f));
  }
  const Shape block = unite(roundedBox(min, max, 8), unite(std::move(drops)));
  picture.fill(moved(block, {0, 5}), solid({0, 0, 0, 0.35f}), 8);
  picture.fill(block, linear(min, top, {min.x, max.y}, bottom));
  picture.fill(roundedBox({min.x + 6, min.y + 5}, {max.x - 6, min.y + 14}, 4), solid({1, 1, 1, 0.35f}));
}

}  // namespace

void drawBlockMeltLogo(Picture& picture) {
  // Drawn from the bottom up, so that the drops of a higher block run over the one beneath.
  meltingBlock(picture, {30, 94}, {140, 126}, hex(0x4f8fe8), hex(0x2c5cb4));
  meltingBlock(picture, {44, 58}, {126, 88}, hex(0xf2a94a), hex(0xc66e1c));
  meltingBlock(picture, {58, 24}, {112, 52}, hex(0x7fd66a), hex(0x3f9a38));
  const Shape title = words("BLOCK MELT", 178, 46, 66, 7.5f);
  picture.fill(grown(title, 6), solid(hex(0x1b2336, 0.9f)), 1.5f);
  picture.fill(title, linear({0, 46}, hex(0xffffff), {0, 112}, hex(0xd6e4ff)));
}

}  // namespace icons
