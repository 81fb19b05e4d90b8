/*
 * Builds ready-made objects for physics tests and advances the world they live in: a test places
 * bodies, calls steps, then reads their positions or queries the world.
 */
#pragma once
// Builders for small physics scenes in tests.
#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh::test {

// top is the height of the upper face: the box is 1 high and centred on the object, so top 2 puts
// the object at y = 1.5.
inline GameObject& ground(float top = 0, int layer = 0) {
  GameObject& object = GameObject::create("Ground");
  object.setLayer(layer);
  object.transform().setPosition({0, top - 0.5f, 0});
  object.addComponent<BoxCollider>().setSize({40, 1, 40});
  return object;
}

inline Rigidbody& ball(const Vector3& position, float radius = 0.5f, const char* name = "Ball") {
  GameObject& object = GameObject::create(name);
  object.transform().setPosition(position);
  object.addComponent<SphereCollider>().setRadius(radius);
  // The returned body leads back to the object and its collider through gameObject().
  return object.addComponent<Rigidbody>();
}

inline Rigidbody& crate(const Vector3& position, const char* name = "Crate") {
  GameObject& object = GameObject::create(name);
  object.transform().setPosition(position);
  object.addComponent<BoxCollider>();
  return object.addComponent<Rigidbody>();
}

// Fixed steps of 0.02 s, one per frame.
inline void steps(TestWorld& world, int count) {
  for (int i = 0; i < count; ++i) world.frame(0.02f);
}

}  // namespace bh::test
