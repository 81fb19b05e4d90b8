#pragma once
// Runs Dear ImGui for the frame and draws the UI canvases. Its `render` hook (after the cameras)
// starts the ImGui frame, fed from the input system it is given, and opens the OnGUI passes; its
// `renderOverlay` hook (after them) closes the passes, draws every UI canvas on top, and renders
// ImGui. With a GL context it draws through ImGui's OpenGL 3 backend into the bound framebuffer;
// without one it does the same work minus the drawing, so the headless twin is this same code.
// It never presents the frame. With a GL context, destroy it (the engine) before the context.
#include <functional>
#include <vector>

#include "platform/core/System.h"
#include "platform/gui/SpriteTextures.h"

struct ImGuiContext;
struct ImDrawData;

namespace bh {
class InputSystem;
}

namespace bh::gui {

class GuiSystem final : public System {
public:
  explicit GuiSystem(InputSystem& input, bool hasGlContext = false);
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  void render(Engine& engine) override;
  void renderOverlay(Engine& engine) override;

  // A painter of the top layer: it runs in renderOverlay after the UI canvases, with the facade's
  // drawing calls (box, label, styles) drawing over everything. Drawing only: buttons there never
  // click, so whoever paints does its own hit testing. Painters run in the order added.
  using Painter = std::function<void()>;
  void addTopPainter(Painter painter) { topPainters_.push_back(std::move(painter)); }

  bool hasGlContext() const { return hasGlContext_; }
  // What the last frame drew, for tests: ImGui's draw data after Render.
  const ImDrawData* lastDrawData() const;

private:
  void primeWindow();
  void openPassWindow();
  void feedInput();
  void paintTopLayer();
  InputSystem& input_;
  std::vector<Painter> topPainters_;
  SpriteTextures spriteTextures_;
  ImGuiContext* context_ = nullptr;
  bool hasGlContext_ = false;
  bool backendTried_ = false;
  bool backendReady_ = false;
  bool frameOpen_ = false;
};

}  // namespace bh::gui
