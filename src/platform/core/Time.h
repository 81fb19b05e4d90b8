#pragma once
// The game clock. Clocks run in double so that long sessions do not drift; the game reads 32-bit
// floats, as its design says.
namespace bh {

struct Clock {
  double time = 0;       // scaled game seconds; reads the fixed clock inside a fixed step
  double frameTime = 0;  // scaled game seconds at the start of this frame
  double fixedTime = 0;  // scaled seconds reached by the fixed steps
  double unscaledTime = 0;
  float deltaTime = 0;
  float frameDeltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall does not run a burst of fixed steps
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedStep = false;
};

namespace Time {
float time();
// The same clock unrounded, for timings checked against exact multiples over long sessions: the
// float's step grows with the time (61 µs after ten minutes, 0.5 ms after two hours).
double timeAsDouble();
float deltaTime();
float fixedDeltaTime();
float unscaledTime();
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
int frameCount();
}  // namespace Time

}  // namespace bh
