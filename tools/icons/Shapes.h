#pragma once
// Shapes as signed distances in pixels (negative inside, positive outside), in image coordinates:
// x to the right, y down. Angles are degrees clockwise from +x, as they turn on screen. Combining
// distances (union, cut, growth) keeps the edges exact enough for anti-aliasing.
#include <functional>
#include <vector>

namespace icons {

struct Point {
  float x = 0, y = 0;
};

using Shape = std::function<float(Point)>;

Shape circle(Point centre, float radius);
Shape roundedBox(Point min, Point max, float radius);
// Any simple polygon; inside by the even-odd rule, so either winding works.
Shape polygon(std::vector<Point> corners);
// A stroke from a to b with round caps.
Shape segment(Point a, Point b, float halfWidth);
// A stroke along the circle from `fromDegrees` clockwise to `toDegrees`, with round caps.
Shape arc(Point centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
// A stroke through every point in turn, with round caps and joins.
Shape polyline(const std::vector<Point>& points, float halfWidth);

Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> shapes);
// `a` with `b` cut out of it.
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// Grown outwards by `by` pixels (negative shrinks); grown corners come out round.
Shape grown(Shape shape, float by);
// A band `halfWidth` either side of the shape's edge.
Shape outline(Shape shape, float halfWidth);

// Where a shape drawn about the origin-free local frame lands: turned by `degrees` about `centre`,
// scaled about it, then moved by `offset`.
struct Pose {
  Point centre{128, 128};
  float degrees = 0;
  float scale = 1;
  Point offset{0, 0};
  Point toLocal(Point image) const;
};
Shape placed(Shape shape, const Pose& pose);
Shape moved(Shape shape, Point by);

// The point at `degrees` on the circle.
Point onCircle(Point centre, float radius, float degrees);

}  // namespace icons
