/*
 * Gives game code read access to the current engine's clock, narrowing its double times to float
 * and its frame count to int. Nothing is cached here, so a call returns what the clock holds at
 * that moment.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace bh::Time {

float time() { return static_cast<float>(Engine::current().clock().time); }
double timeAsDouble() { return Engine::current().clock().time; }
float deltaTime() { return Engine::current().clock().deltaTime; }
float fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
float unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
float unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float timeScale() { return Engine::current().clock().timeScale; }
// A negative scale is stored as 0.
void setTimeScale(float scale) { Engine::current().clock().timeScale = scale < 0 ? 0 : scale; }
int frameCount() { return static_cast<int>(Engine::current().clock().frameCount); }

}  // namespace bh::Time
