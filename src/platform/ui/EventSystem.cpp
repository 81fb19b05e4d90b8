/*
 * Turns the pointer's press, hold and release into clicks and dropdown picks. A press remembers
 * either a control or an option of an open list, and the release acts only if the topmost hit
 * still matches it. Each step casts its own ray, so changes to the tree in between are respected.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Selectable.h"

namespace bh::ui {
namespace {

// A listener that fails (a missing object) is logged against its control; the frame goes on.
template <class F>
void deliver(Selectable& control, F&& action) {
  Engine::guarded(control, "onValueChanged", action);
}

void closeOpenLists(const std::vector<RaycastHit>& hits) {
  for (auto& hit : hits)
    if (hit.dropdown) hit.dropdown->hide();
}

}  // namespace

// A hit on an open list gives its dropdown. Otherwise the walk goes upwards past disabled controls
// and stops at the first canvas, after trying the canvas object's own controls.
Selectable* controlOf(const RaycastHit& hit) {
  if (!hit.object || hit.dropdown) return hit.dropdown;
  for (Transform* at = &hit.object->transform(); at; at = at->parent()) {
    GameObject& object = at->gameObject();
    for (auto* control : object.getComponents<Selectable>())
      if (control->enabled()) return control;
    if (object.getComponent<Canvas>()) break;
  }
  return nullptr;
}

void EventSystem::sampleInput(Engine&) {
  const InputState& input = input_.state();
  const Vector2 point = input.mousePosition();
  // Press comes before release, so a tap that begins and ends within one frame still clicks.
  if (input.mouseButtonDown(0)) pressAt(point);
  if (input.mouseButtonUp(0)) releaseAt(point);
  else trackPressed(point);
}

void EventSystem::pressAt(Vector2 point) {
  setPressed(nullptr);
  pressedList_ = nullptr;
  const auto hits = raycastAll(point);
  if (hits.empty()) return;
  const RaycastHit& top = hits.front();
  if (top.dropdown) {
    // A press outside an open list only closes it; one on an option picks it at the release.
    if (top.option < 0) {
      closeOpenLists(hits);
    } else {
      pressedList_ = top.dropdown;
      pressedOption_ = top.option;
    }
    return;
  }
  if (Selectable* control = controlOf(top); control && control->clickable()) setPressed(control);
}

void EventSystem::releaseAt(Vector2 point) {
  const auto hits = raycastAll(point);
  const RaycastHit* top = hits.empty() ? nullptr : &hits.front();
  if (Dropdown* list = pressedList_.get()) {
    pressedList_ = nullptr;
    if (top && top->dropdown == list && top->option == pressedOption_ && list->clickable()) {
      // The list closes before the value is set, so listeners find it closed, and it stays closed
      // if one fails.
      list->hide();
      deliver(*list, [&] { list->setValue(pressedOption_); });
    }
    return;
  }
  Selectable* control = pressed_.get();
  setPressed(nullptr);
  if (control && top && controlOf(*top) == control) deliver(*control, [&] { control->click(); });
}

// Only the control's look changes here; pressed_ is kept, so sliding off and back on before the
// release still clicks.
void EventSystem::trackPressed(Vector2 point) {
  Selectable* control = pressed_.get();
  if (!control) return;
  const auto hits = raycastAll(point);
  control->pressed_ = !hits.empty() && controlOf(hits.front()) == control && control->clickable();
}

void EventSystem::setPressed(Selectable* control) {
  if (Selectable* before = pressed_.get()) before->pressed_ = false;
  pressed_ = control;
  if (control) control->pressed_ = true;
}

}  // namespace bh::ui
