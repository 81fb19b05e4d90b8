#pragma once
// The autoplayer: plays the game as a person would, through the same presses a finger makes. At the
// end of every frame it looks at what is on the screen and, at most once per fire interval, presses
// where the missile will meet a zombie (or a crowd, or a barrel among them, or a crate heading for a
// bin); on the level-end window it presses Next or Restart, on the start-up screen Play, and on an
// ad it presses the close button once it can be closed (the consent form: Consent). It reads only
// what a player sees (positions on the screen, the HUD, which windows are open) and what a player
// learns (how missiles fly, the fire interval, blast sizes); it never calls the game to launch or
// kill. It keeps no clock of its own and draws no random numbers, so a run with the same seed
// repeats exactly.
#include <optional>
#include <vector>

#include "autoplay/Aim.h"
#include "autoplay/Sight.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/input/ScriptedInput.h"

namespace bh::autoplay {

class Autoplayer final : public System {
public:
  // Presses go to `presses`: the headless host's scripted input, or the one laid over the window's.
  explicit Autoplayer(ScriptedInput& presses) : presses_(presses) {}

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // Missiles launched (presses the HUD's supply answered) since it was made.
  int launches() const { return launches_; }

  void endOfFrame(Engine& engine) override;
  void sceneLoaded(Engine& engine, Scene& scene) override;

private:
  void play(Engine& engine);
  void fire(const Shot& shot, double now, float delta);
  bool readyToFire(double now, float delta) const;
  void forgetSpentClaims(double now);
  void confirmLaunch(int supply);
  bool answerOverlay(Engine& engine);
  bool answerLevelEnd(double now);
  bool answerStartScreen(double now);
  void pressAt(Vector2 pixel);
  bool cameraSteady(const Camera& eye);
  AimContext aimContext(const Camera& eye, double now, float delta, int supply) const;

  ScriptedInput& presses_;
  bool enabled_ = false;
  Sight sight_;
  std::vector<Claim> claims_;
  double sceneStart_ = 0;
  double lastLaunch_ = -1e9;
  double waitingSince_ = 0;
  // A press on its way: the supply it left, and frames to see it drop.
  int supplyBeforePress_ = -1;
  int framesToConfirm_ = 0;
  std::vector<Claim> unconfirmed_;
  std::optional<double> windowSeen_;
  double lastButtonPress_ = -1e9;
  bool pressedPlay_ = false;
  Vector3 cameraPosition_{0, 0, 0};
  Quaternion cameraRotation_{1, 0, 0, 0};
  bool sceneJustLoaded_ = true;
  int launches_ = 0;
};

}  // namespace bh::autoplay
