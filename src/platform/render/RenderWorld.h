#pragma once
// What a scene has to draw. Cameras, renderers, lights, particle systems, trails and lines enter
// while enabled and active, so the drawing pass walks short lists instead of the whole object tree.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"

namespace bh {

class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class LineRenderer;

// Entering and leaving cost one step each, however many there are, so a scene of thousands of
// renderers loads and unloads in linear time. Leaving moves the last item into the gap: the
// drawing pass sorts what it draws and never relies on this order.
template <class T>
class RenderList {
public:
  void enter(T* item) {
    if (slots_.emplace(item, items_.size()).second) items_.push_back(item);
  }
  void leave(T* item) {
    auto found = slots_.find(item);
    if (found == slots_.end()) return;
    const std::size_t slot = found->second;
    slots_.erase(found);
    if (slot + 1 != items_.size()) {
      items_[slot] = items_.back();
      slots_[items_[slot]] = slot;
    }
    items_.pop_back();
  }

  const std::vector<T*>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

private:
  std::vector<T*> items_;
  std::unordered_map<const T*, std::size_t> slots_;
};

class RenderWorld final : public SceneService {
public:
  explicit RenderWorld(Scene&) {}
  RenderList<Camera> cameras;
  RenderList<MeshRenderer> renderers;
  RenderList<Light> lights;
  RenderList<ParticleSystem> particleSystems;
  RenderList<TrailRenderer> trails;
  RenderList<LineRenderer> lines;
};

}  // namespace bh
