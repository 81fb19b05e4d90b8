/*
 * Finds what lies under a screen point by walking the canvases in draw order and collecting hits
 * from bottom to top. Open dropdown lists are gathered apart and appended last, then the whole
 * list is reversed so that the topmost hit comes first. The pointer queries only ask whether that
 * list is empty.
 */
#include "platform/ui/Raycast.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace bh::ui {
namespace {

bool isTarget(GameObject& object) {
  for (auto* graphic : object.getComponents<Graphic>())
    if (graphic->raycastTarget && graphic->enabled()) return true;
  return false;
}

// Returns a hit even when no option contains the point; `option` then stays -1, which is how an
// open list covers the whole screen.
RaycastHit openListHit(Dropdown& dropdown, const Rect& rect, Vector2 point) {
  const int count = static_cast<int>(dropdown.options.size());
  RaycastHit hit{&dropdown.gameObject(), &dropdown, -1};
  for (int index = 0; index < count && hit.option < 0; ++index)
    if (Dropdown::itemRect(rect, count, index).contains(point)) hit.option = index;
  return hit;
}

}  // namespace

std::vector<RaycastHit> raycastAll(Vector2 point) {
  std::vector<RaycastHit> bottomFirst;
  std::vector<RaycastHit> openLists;
  for (Canvas* canvas : canvasesInDrawOrder()) {
    visitCanvas(*canvas, [&](GameObject& object, const Rect& rect, Vector2) {
      if (rect.contains(point) && isTarget(object)) bottomFirst.push_back({&object});
      // Independent of the test above, since the list extends beyond the control's own rectangle.
      // A point on an open dropdown's control can therefore give two hits.
      if (auto* dropdown = object.getComponent<Dropdown>();
          dropdown && dropdown->expanded() && dropdown->isActiveAndEnabled())
        openLists.push_back(openListHit(*dropdown, rect, point));
    });
  }
  // Open lists are drawn over everything.
  bottomFirst.insert(bottomFirst.end(), openLists.begin(), openLists.end());
  std::reverse(bottomFirst.begin(), bottomFirst.end());
  return bottomFirst;
}

bool isPointerOverUi(Vector2 point) { return !raycastAll(point).empty(); }

bool isPointerOverUi() { return isPointerOverUi(Input::state().mousePosition()); }

}  // namespace bh::ui
