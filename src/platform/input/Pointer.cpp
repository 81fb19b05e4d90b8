/*
 * Reads the primary press out of Input's current state: the press test accepts either touch 0 or
 * the left button, while the position prefers touch 0 over the mouse.
 */
#include "platform/input/Pointer.h"

#include "platform/input/Input.h"

namespace bh {
namespace {

const Touch* primaryTouch() {
  for (const Touch& touch : Input::state().touches())
    if (touch.fingerId == 0) return &touch;
  return nullptr;
}

}  // namespace

bool primaryPointerWentDown() {
  const Touch* touch = primaryTouch();
  return (touch && touch->phase == TouchPhase::Began) || Input::getMouseButtonDown(0);
}

Vector2 primaryPointerPosition() {
  if (const Touch* touch = primaryTouch()) return touch->position;
  const Vector3 mouse = Input::mousePosition();
  return {mouse.x, mouse.y};
}

}  // namespace bh
