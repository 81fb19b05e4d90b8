#include "platform/gui/GuiSystem.h"

#include <algorithm>
#include <cfloat>
#include <exception>
#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/gui/CanvasPainter.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/GuiPass.h"
#include "platform/input/Input.h"
#include "platform/ui/Raycast.h"

namespace bh::gui {
namespace {

constexpr ImGuiWindowFlags passWindowFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                             ImGuiWindowFlags_NoFocusOnAppearing;

// Swaps a context in for one call and restores the previous one (another engine's, or none).
class ContextScope {
public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
  ImGuiContext* previous_;
};

ImVec2 displaySize() {
  return ImVec2(static_cast<float>(std::max(Screen::width(), 1)), static_cast<float>(std::max(Screen::height(), 1)));
}

}  // namespace

GuiSystem::GuiSystem(InputSystem& input, bool hasGlContext) : input_(input), hasGlContext_(hasGlContext) {
  context_ = ImGui::CreateContext(&fonts::atlas());
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  primeWindow();
}

// ImGui finds the hovered window among the previous frame's windows; one empty frame now lets
// the very first frame's press reach the GUI.
void GuiSystem::primeWindow() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = displaySize();
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  openPassWindow();
  ImGui::End();
  ImGui::EndFrame();
}

void GuiSystem::openPassWindow() {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##gui passes", nullptr, passWindowFlags);
  ImGui::PopStyleVar(2);
}

GuiSystem::~GuiSystem() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (frameOpen_) {
    pass::end();
    ImGui::End();
    ImGui::EndFrame();
  }
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  if (previous != context_) ImGui::SetCurrentContext(previous);
}

void GuiSystem::feedInput() {
  ImGuiIO& io = ImGui::GetIO();
  const InputState& input = input_.state();
  const Vector2 pointer = input.mousePosition();
  // The UI canvas lies over the immediate-mode GUI, so a pointer over it is not the GUI's.
  if (ui::isPointerOverUi(pointer)) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  else io.MousePos = ImVec2(pointer.x, static_cast<float>(Screen::height()) - pointer.y);
  // A press released within the frame still reaches ImGui: down now, up next frame.
  io.MouseDown[0] = input.mouseButton(0) || input.mouseButtonDown(0);
}

// The context stays current from here through the OnGUI passes to renderOverlay.
void GuiSystem::render(Engine&) {
  ImGui::SetCurrentContext(context_);
  // The backend starts on the first frame, when the app's context is surely current.
  if (hasGlContext_ && !backendTried_) {
    backendTried_ = true;
    backendReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backendReady_) log::error("The GUI's OpenGL backend did not start; the GUI is not drawn");
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = displaySize();
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
  feedInput();
  if (backendReady_) ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  frameOpen_ = true;
  openPassWindow();
  pass::begin(*ImGui::GetWindowDrawList());
}

void GuiSystem::renderOverlay(Engine&) {
  if (!frameOpen_) return;
  ImGui::SetCurrentContext(context_);
  pass::end();
  ImGui::End();
  paintCanvases(*ImGui::GetForegroundDrawList(), spriteTextures_);
  paintTopLayer();
  ImGui::Render();
  frameOpen_ = false;
  if (backendReady_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// After the canvases on the same foreground list, so it lies over them. A painter that throws is
// logged and the frame is still rendered.
void GuiSystem::paintTopLayer() {
  if (topPainters_.empty()) return;
  pass::begin(*ImGui::GetForegroundDrawList(), false);
  for (const Painter& painter : topPainters_) {
    try {
      painter();
    } catch (const std::exception& failure) {
      log::error(std::string("Exception in a painter of the GUI's top layer: ") + failure.what());
    }
  }
  pass::end();
}

const ImDrawData* GuiSystem::lastDrawData() const {
  ContextScope scope(context_);
  return ImGui::GetDrawData();
}

}  // namespace bh::gui
