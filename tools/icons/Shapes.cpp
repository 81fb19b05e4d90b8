/*
 * Builds shapes as closures that answer a point with its signed distance to an edge. Basic shapes
 * compute the distance themselves, while the combining functions wrap other shapes and merge their
 * answers with min, max or a sign change, so shapes nest freely. No distance is worked out until a
 * shape is called. Placing works backwards: the sampled point is carried into the shape's own
 * frame instead of moving the shape.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace icons {
namespace {

float length(Point p) { return std::hypot(p.x, p.y); }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// Distance from p to the segment ab.
float segmentDistance(Point p, Point a, Point b) {
  const Point edge = minus(b, a), offset = minus(p, a);
  const float squared = dot(edge, edge);
  // Clamping to the ends is what gives strokes their round caps. From (0,0) to (10,0), the point
  // (13,4) gives 130/100, clamped to 1, and so a distance of 5 from the far end. A segment of zero
  // length is treated as the point a.
  const float along = squared > 0 ? std::clamp(dot(offset, edge) / squared, 0.0f, 1.0f) : 0.0f;
  return length({offset.x - edge.x * along, offset.y - edge.y * along});
}

// [0, 360)
float wrapped(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and needs 360 added to become 270.
  const float turned = std::fmod(degrees, 360.0f);
  return turned < 0 ? turned + 360 : turned;
}

}  // namespace

Shape circle(Point centre, float radius) {
  return [=](Point p) { return length(minus(p, centre)) - radius; };
}

// Measures to a box shrunk by the radius, then takes the radius off, which rounds the corners. For
// (0,0) to (20,10) with radius 2, the half size is (8,3); the corner (20,10) gives q = (2,2) and
// 2.83 - 2 = 0.83, just outside. The radius should not exceed half the shorter side.
Shape roundedBox(Point min, Point max, float radius) {
  const Point centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  const Point half{(max.x - min.x) / 2 - radius, (max.y - min.y) / 2 - radius};
  return [=](Point p) {
    const Point q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
    const float outside = length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)});
    return outside + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last corner, which closes the outline. In the crossing test
    // below, comparing both ends with the same strict sign counts a shared corner once and skips
    // level edges, whose height would be a zero divisor.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i], b = corners[j];
      nearest = std::min(nearest, segmentDistance(p, a, b));
      // A ray to +x crosses this edge.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

Shape segment(Point a, Point b, float halfWidth) {
  return [=](Point p) { return segmentDistance(p, a, b) - halfWidth; };
}

Shape arc(Point centre, float radius, float halfWidth, float fromDegrees, float toDegrees) {
  // Going from 270 to 90 wraps -180 to a sweep of 180. Angles 360 apart give a sweep of 0, so a
  // full ring needs an outlined circle instead.
  const float sweep = wrapped(toDegrees - fromDegrees);
  const Point start = onCircle(centre, radius, fromDegrees), end = onCircle(centre, radius, toDegrees);
  return [=](Point p) {
    const Point offset = minus(p, centre);
    const float angle = std::atan2(offset.y, offset.x) * 180 / std::numbers::pi_v<float>;
    // Within the sweep the circle itself is nearest; beyond it, the closer of the two end points
    // is, which makes the caps.
    if (wrapped(angle - fromDegrees) <= sweep) return std::abs(length(offset) - radius) - halfWidth;
    return std::min(length(minus(p, start)), length(minus(p, end))) - halfWidth;
  };
}

Shape polyline(const std::vector<Point>& points, float halfWidth) {
  return [=](Point p) {
    // A single point becomes a dot. With no points the distance stays huge and nothing is painted.
    float nearest = points.size() == 1 ? length(minus(p, points[0])) : std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i)
      nearest = std::min(nearest, segmentDistance(p, points[i - 1], points[i]));
    return nearest - halfWidth;
  };
}

Shape unite(Shape a, Shape b) {
  return [=](Point p) { return std::min(a(p), b(p)); };
}

Shape unite(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](Point p) {
    float nearest = std::numeric_limits<float>::max();
    for (const Shape& shape : shapes) nearest = std::min(nearest, shape(p));
    return nearest;
  };
}

// Negating b turns it inside out, so max keeps what is in a and outside b: distances -5 and -2
// give max(-5, 2) = 2, outside.
Shape subtract(Shape a, Shape b) {
  return [=](Point p) { return std::max(a(p), -b(p)); };
}

Shape intersect(Shape a, Shape b) {
  return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape grown(Shape shape, float by) {
  return [=](Point p) { return shape(p) - by; };
}

Shape outline(Shape shape, float halfWidth) {
  return [=](Point p) { return std::abs(shape(p)) - halfWidth; };
}

// Undoes the pose in reverse: offset, then scale, then the turn, all about the centre. With scale
// 2 and no turn or offset, image point (148,128) lies 20 from the centre and maps to (138,128).
// The scale must not be zero.
Point Pose::toLocal(Point image) const {
  const float cosine = std::cos(radians(-degrees)), sine = std::sin(radians(-degrees));
  const Point from{(image.x - offset.x - centre.x) / scale, (image.y - offset.y - centre.y) / scale};
  return {centre.x + from.x * cosine - from.y * sine, centre.y + from.x * sine + from.y * cosine};
}

Shape placed(Shape shape, const Pose& pose) {
  // Distances scale with the shape, so edges stay one pixel soft.
  return [=](Point p) { return shape(pose.toLocal(p)) * pose.scale; };
}

Shape moved(Shape shape, Point by) {
  return [=](Point p) { return shape({p.x - by.x, p.y - by.y}); };
}

Point onCircle(Point centre, float radius, float degrees) {
  return {centre.x + radius * std::cos(radians(degrees)), centre.y + radius * std::sin(radians(degrees))};
}

}  // namespace icons
