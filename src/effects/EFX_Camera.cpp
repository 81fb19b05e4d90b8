/*
 * Spawns effects along two paths, a Fire1 press and the show timer, and both go through spawn,
 * which takes the entry at indexSpawn. That index is shared: the buttons step it and show time
 * redraws it, so a later press uses the new choice. Lookups by object name throw MissingObject
 * when the scene lacks the object.
 */
#include "effects/EFX_Camera.h"

#include "effects/EFX_ParticleSetting.h"
#include "effects/EffectRenderer.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace bh::effects {
namespace {

GameObject& sceneObject(std::string_view name) {
  GameObject* object = GameObject::find(name);
  if (!object) throw MissingObject("EFX_Camera: no active object named \"" + std::string(name) + "\"");
  return *object;
}

}  // namespace

void EFX_Camera::Start() { timetemp = Time::time(); }

void EFX_Camera::Update() {
  const float now = Time::time();
  transform().rotate({0, now * 0.05f, 0});
  if (Input::getButtonDown("Fire1")) spawnAtPress();
  if (epictime) showTime(now);
}

void EFX_Camera::spawnAtPress() {
  Camera* camera = sceneObject("Main Camera").getComponent<Camera>();
  if (!camera) throw MissingObject("EFX_Camera: \"Main Camera\" has no Camera");
  const Ray ray = camera->screenPointToRay(Input::mousePosition());
  const std::optional<RaycastHit> hit = Physics::raycast(ray.origin, ray.direction, pressReach);
  if (hit && hit->collider->gameObject().compareTag("ground") && !particleSpanwner.empty()) spawn(hit->point);
}

void EFX_Camera::showTime(float now) {
  if (!(now > timetemp + showInterval)) return;
  // Restarting from now gives one spawn after a long frame, not a backlog. The timer is not moved
  // while show time is off, so switching it on after more than 0.7 s spawns in the next Update.
  timetemp = now;
  const auto a = static_cast<float>(Random::range(-10, 10));
  const auto b = static_cast<float>(Random::range(-10, 10));
  spawn({a, 0, b});
  // Drawn after the spawn, so the name on screen is the effect that comes next.
  indexSpawn = Random::range(0, static_cast<std::int32_t>(particleSpanwner.size()));
}

const Asset<Template>* EFX_Camera::current() const {
  // A list edited to end before the index has no current effect, rather than reading past its end.
  if (indexSpawn < 0 || static_cast<std::size_t>(indexSpawn) >= particleSpanwner.size()) return nullptr;
  // Points into the list, so it holds only until the list changes.
  return &particleSpanwner[static_cast<std::size_t>(indexSpawn)];
}

GameObject* EFX_Camera::spawn(const Vector3& point) {
  const Asset<Template>* effect = current();
  if (!effect) return nullptr;
  Vector3 offset{0, 0, 0};
  if (const auto* setting = (*effect)->getComponent<EFX_ParticleSetting>()) offset = setting->PositionOffset;
  return &instantiate(*effect, point + offset, identityRotation());
}

std::string EFX_Camera::currentName() const {
  const Asset<Template>* effect = current();
  return effect && *effect ? (*effect)->root.name : std::string();
}

void EFX_Camera::step(std::int32_t by) {
  const auto count = static_cast<std::int32_t>(particleSpanwner.size());
  if (count == 0) return;
  indexSpawn += by;
  // With 5 entries, a step back from 0 gives -1 and lands on 4; a step on from 4 gives 5 and lands
  // on 0.
  if (indexSpawn < 0) indexSpawn = count - 1;
  if (indexSpawn >= count) indexSpawn = 0;
}

Renderer& EFX_Camera::groundRenderer() {
  if (!ground_) ground_ = &sceneObject("Plane");
  return rendererOf(*ground_);
}

void EFX_Camera::toggleGround() {
  Renderer& ground = groundRenderer();
  // Only the renderer is switched; the collider is left alone, so presses can still hit the hidden
  // ground.
  ground.setEnabled(!ground.enabled());
}

void EFX_Camera::OnGUI() {
  if (gui::button({10, 10, 150, 30}, "Prev")) step(-1);
  gui::label({10, 40, 1000, 30}, "Particle Name: " + currentName());
  if (gui::button({170, 10, 150, 30}, "Next")) step(1);
  // Looked up on each call, so a scene without "Plane" throws here even when no button is pressed.
  const bool groundShown = groundRenderer().enabled();
  if (gui::button({350, 10, 120, 30}, std::string("Ground ") + (groundShown ? "True" : "False"))) toggleGround();
  if (gui::button({480, 10, 120, 30}, "Show time")) epictime = !epictime;
}

BH_COMPONENT(EFX_Camera)

}  // namespace bh::effects
