#pragma once
// A headless world with a 1080 x 1920 screen and a canvas, and helpers that place elements on it.
#include <string>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh::test {

class UiFixture {
public:
  UiFixture() {
    Screen::setSize(1080, 1920);
    canvas = &GameObject::create("Canvas");
    canvas->addComponent<ui::Canvas>();
  }

  // An element of `size` whose bottom-left corner is at `at` in canvas units from the parent's
  // bottom-left corner, carrying an image unless told not to.
  GameObject& element(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr,
                      bool image = true) {
    GameObject& object = GameObject::create(name, &(parent ? parent : canvas)->transform());
    auto& layout = object.addComponent<ui::RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.anchoredPosition = at;
    layout.sizeDelta = size;
    if (image) object.addComponent<ui::Image>();
    return object;
  }

  // One frame with the pointer pressed at `at`, then one with it released there.
  void tap(Vector2 at) {
    world.input().tap(at);
    world.frames(2);
  }

  TestWorld world;
  GameObject* canvas = nullptr;
};

}  // namespace bh::test
