#pragma once
// What a scene has to draw. Renderers, lights and particle systems enter while enabled and active,
// so the drawing pass walks short lists instead of the whole object tree.
#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"

namespace bh {

class MeshRenderer;
class Light;
class ParticleSystem;

class RenderWorld final : public SceneService {
public:
  explicit RenderWorld(Scene&) {}
  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;

  template <class T>
  static void enter(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void leave(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
};

}  // namespace bh
