#pragma once
// A subsystem hooked into the frame (physics, input, rendering, scene loading). The engine calls
// the hooks at their places in the frame order; a backend and its headless twin fill the same hooks.
namespace bh {

class Engine;
class Scene;

class System {
public:
  virtual ~System() = default;
  // After FixedUpdate and the routines waiting for a fixed step: the physics step and contacts.
  virtual void fixedStep(Engine&) {}
  // First in the frame, before Start and the fixed steps.
  virtual void sampleInput(Engine&) {}
  // The cameras; the immediate-mode GUI passes follow.
  virtual void render(Engine&) {}
  // After the GUI passes: the UI canvas, presenting the frame.
  virtual void renderOverlay(Engine&) {}
  // After the destroyed objects have gone.
  virtual void endOfFrame(Engine&) {}
  virtual void sceneLoaded(Engine&, Scene&) {}
  // Before the scene's behaviours hear OnDisable and OnDestroy (the physics world empties itself here).
  virtual void sceneUnloading(Engine&, Scene&) {}
};

}  // namespace bh
