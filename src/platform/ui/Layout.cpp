/*
 * Works out screen rectangles from the top down: the canvas gives a root frame covering the
 * screen, and childFrame derives each level from the one above. visitCanvas does this for a whole
 * tree, screenRect only for the chain leading to one object, and both share the same step so that
 * they agree. Canvases add themselves to a list kept by their scene, from which
 * canvasesInDrawOrder picks and sorts the roots.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh::ui {
namespace {

// The unit travels with the rectangle because canvas-unit lengths, such as offsets, must be turned
// into pixels at every level.
struct Frame {
  Rect rect;
  Vector2 unit;  // screen pixels per canvas unit, per axis (transform scales multiply in)
};

// Where a child sits in its parent's frame; an object without a RectTransform fills its parent.
Frame childFrame(GameObject& object, const Frame& parent) {
  const Vector3 scale3 = object.transform().localScale();
  const Vector2 scale{scale3.x, scale3.y};
  auto* layout = object.getComponent<RectTransform>();
  // The object's scale leaves the rectangle alone here and only affects the unit its descendants
  // use.
  if (!layout) return {parent.rect, parent.unit * scale};
  const Vector2 parentMin{parent.rect.x, parent.rect.y};
  const Vector2 parentSize{parent.rect.width, parent.rect.height};
  const Vector2 anchorMin = parentMin + layout->anchorMin * parentSize;
  const Vector2 anchorMax = parentMin + layout->anchorMax * parentSize;
  // Anchors are fractions of the parent, and sizeDelta adds to the span between them: anchors 0
  // and 1 in a 1080 pixel parent with a delta of -40 at unit 1 give 1040. With both anchors equal
  // the span is 0 and the delta is the whole size.
  const Vector2 size = ((anchorMax - anchorMin) + layout->sizeDelta * parent.unit) * scale;
  const Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin) * layout->pivot;
  const Vector2 pivotAt = anchorPoint + layout->anchoredPosition * parent.unit;
  // Scale is already in the size, so the element grows around its pivot. A 200 x 100 element with
  // anchors and pivot at 0.5, moved up by 300 in a 1080 x 1920 parent at unit 1, has its pivot at
  // (540, 1260) and its lower left corner at (440, 1210).
  const Vector2 min = pivotAt - layout->pivot * size;
  return {{min.x, min.y, size.x, size.y}, parent.unit * scale};
}

Frame rootFrame(const Canvas& canvas) {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float scale = canvas.scaleFactor(width, height);
  return {{0, 0, width, height}, {scale, scale}};
}

void visitTree(GameObject& object, const Frame& frame, const CanvasVisitor& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object, frame.rect, frame.unit);
  for (Transform* child : object.transform().children()) {
    GameObject& next = child->gameObject();
    // Inactive children are skipped before their frame is computed; the check at the top is for
    // the canvas object itself.
    if (next.activeInHierarchy()) visitTree(next, childFrame(next, frame), visit);
  }
}

// The scene's enabled canvases on active objects, in no particular order.
class CanvasList final : public SceneService {
public:
  explicit CanvasList(Scene&) {}
  std::vector<Canvas*> canvases;
};

// Sibling indexes from the scene root down: comparing two of them compares tree order.
std::vector<int> treePosition(const GameObject& object) {
  std::vector<int> position;
  for (const Transform* at = &object.transform(); at; at = at->parent()) position.push_back(at->siblingIndex());
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
  // A zero or negative size has no usable logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(screenWidth / referenceResolution.x);
  const float byHeight = std::log2(screenHeight / referenceResolution.y);
  // Mixing logarithms gives a geometric mean: a 1080 x 2400 screen at match 0.5 has 0 and 0.32, so
  // the scale is 2 ^ 0.16, about 1.118.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::scaleFactor() const {
  return scaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// The walk goes on to the root and overwrites earlier finds, so the last enabled canvas met, the
// outermost, wins.
Canvas* canvasOf(GameObject& object) {
  Canvas* outermost = nullptr;
  for (Transform* at = &object.transform(); at; at = at->parent())
    if (auto* canvas = at->gameObject().getComponent<Canvas>(); canvas && canvas->enabled()) outermost = canvas;
  return outermost;
}

Rect screenRect(GameObject& object) {
  Canvas* canvas = canvasOf(object);
  if (!canvas) return {};
  // The chain from below the canvas down to the object.
  std::vector<GameObject*> chain;
  // The canvas was found on this same path, so the loop meets it before running out of parents.
  for (Transform* at = &object.transform(); &at->gameObject() != &canvas->gameObject(); at = at->parent())
    chain.push_back(&at->gameObject());
  // The canvas itself always covers the screen.
  Frame frame = rootFrame(*canvas);
  // The chain was filled from the object upwards, so it is read backwards to start just below the
  // canvas.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = childFrame(**it, frame);
  return frame.rect;
}

void visitCanvas(Canvas& canvas, const CanvasVisitor& visit) {
  visitTree(canvas.gameObject(), rootFrame(canvas), visit);
}

void Canvas::OnEnable() { gameObject().scene().service<CanvasList>().canvases.push_back(this); }

void Canvas::OnDisable() {
  auto& canvases = gameObject().scene().service<CanvasList>().canvases;
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

// Root canvases only (a canvas inside another enabled one is part of it), in tree order, then by
// sorting order.
std::vector<Canvas*> canvasesInDrawOrder() {
  std::vector<std::pair<std::vector<int>, Canvas*>> roots;
  Engine* engine = Engine::currentOrNull();
  if (!engine) return {};
  const auto* list = engine->scene().findService<CanvasList>();
  if (!list) return {};
  for (Canvas* canvas : list->canvases)
    if (canvasOf(canvas->gameObject()) == canvas) roots.emplace_back(treePosition(canvas->gameObject()), canvas);
  // Positions compare index by index, so {0, 2} comes before {1}, and a parent before its
  // descendants.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> found;
  for (auto& [position, canvas] : roots) found.push_back(canvas);
  // The sort must be stable, so that canvases with equal sorting orders keep the tree order.
  std::stable_sort(found.begin(), found.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return found;
}

}  // namespace bh::ui
