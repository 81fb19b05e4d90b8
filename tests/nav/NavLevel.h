#pragma once
// Small levels for navigation tests, built in code the way a level file would build them.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"

namespace bh::test {

// Navigation for a test engine, unless the test world already carries it.
inline NavigationSystem& addNavigation(Engine& engine) {
  if (auto* present = engine.findSystem<NavigationSystem>()) return *present;
  return engine.addSystem(std::make_unique<NavigationSystem>());
}

inline GameObject& addBox(Transform& parent, const std::string& name, const Vector3& position, const Vector3& size,
                          bool isStatic = true) {
  GameObject& object = GameObject::create(name, &parent);
  object.transform().setLocalPosition(position);
  object.setStatic(isStatic);
  object.addComponent<NavMeshBox>().size = size;
  return object;
}

// A 40 × 40 floor whose top is at y = 0 and, if asked, a wall across x = 0 from z = -12 to 12.
inline GameObject& makeLevel(bool withWall) {
  GameObject& level = GameObject::create("Level");
  addBox(level.transform(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
  if (withWall) addBox(level.transform(), "Wall", {0, 1.5f, 0}, {1, 3, 24});
  level.addComponent<NavMeshSurface>();  // wakes last, once its geometry exists
  return level;
}

inline NavMeshAgent& makeAgent(const Vector3& position, float speed = 4) {
  GameObject& object = GameObject::create("Walker");
  object.transform().setPosition(position);
  NavMeshAgent& agent = object.addComponent<NavMeshAgent>();
  agent.speed = speed;
  return agent;
}

}  // namespace bh::test
