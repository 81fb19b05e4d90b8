#pragma once
// The event system's question: which UI elements lie under a screen point (pixels, origin at the
// bottom-left, as touches). An element is an enabled graphic marked as a raycast target on an
// active object of an enabled canvas; an open dropdown list covers the whole screen.
#include <vector>

#include "platform/core/Math.h"

namespace bh {
class GameObject;
}

namespace bh::ui {

class Dropdown;

struct RaycastHit {
  GameObject* object = nullptr;
  // Set when the hit is an open dropdown's list: the option under the point, or -1 outside the list.
  Dropdown* dropdown = nullptr;
  int option = -1;
};

// Topmost first: later canvases over earlier ones, children over parents, later siblings over
// earlier ones.
std::vector<RaycastHit> raycastAll(Vector2 screenPoint);
bool isPointerOverUi(Vector2 screenPoint);
// At the primary pointer's position this frame (the mouse, or where the first finger is).
bool isPointerOverUi();

}  // namespace bh::ui
