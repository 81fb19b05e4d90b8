#pragma once
// Screen rectangles of UI elements, in pixels with the origin at the bottom-left (as touches).
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace bh {
class GameObject;
}

namespace bh::ui {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float right() const { return x + width; }
  float top() const { return y + height; }
  // Edges included on the lower sides only, so two abutting elements never both hold a point.
  bool contains(Vector2 point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < top(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The canvas an object belongs to: the outermost enabled canvas among it and its ancestors.
Canvas* canvasOf(GameObject& object);

// The element's rectangle on screen; an object outside any canvas has an empty one.
Rect screenRect(GameObject& object);

// Every active object of a canvas in drawing order (parents before children, siblings in order),
// each with its screen rectangle and the screen pixels per canvas unit at its level.
using CanvasVisitor = std::function<void(GameObject& object, const Rect& rect, Vector2 unit)>;
void visitCanvas(Canvas& canvas, const CanvasVisitor& visit);

// The active, enabled root canvases of the current scene, from the bottom one to the top one.
std::vector<Canvas*> canvasesInDrawOrder();

}  // namespace bh::ui
