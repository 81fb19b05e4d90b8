#pragma once
// Plays an animation controller on its object's parts: follows the transitions its boolean
// parameters select, and lets code jump to a state by name. Poses are applied in Update, after the
// game's fixed steps have set the parameters for the frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh {

class Animator final : public Behaviour {
public:
  Asset<AnimatorController> controller;
  float speed = 1;  // playback rate of every layer

  // An unknown name writes one error line and changes nothing.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  // Enters the state at once, `normalizedTime` (0 = its start, 1 = its end) into its clip.
  void play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

  // The state a layer is in, "" without a controller.
  std::string currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  // Plays `seconds` of animation now; Update does this with the frame's time.
  void advance(float seconds);

  void Awake() override { bind(); }
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("controller", &Animator::controller);
    type.field("speed", &Animator::speed);
  }

private:
  struct LayerPlayback {
    int state = 0;
    double time = 0;
    int previous = -1;  // the state faded out of, while a blend runs
    double previousTime = 0;
    float blendElapsed = 0;
    float blendLength = 0;
  };
  struct BoundPart {
    Ref<Transform> transform;
    bool topLevel = false;  // directly under the animated object: moved by whole-figure motions
    Vector3 restPosition{0, 0, 0};
    Quaternion restRotation{1, 0, 0, 0};
  };

  bool bind();
  std::string label() const;
  void followTransitions(const AnimatorLayer& layer, LayerPlayback& playback);
  void samplePose(const AnimatorLayer& layer, const LayerPlayback& playback, Pose& into);
  void applyPose(const Pose& pose);

  const AnimatorController* bound_ = nullptr;
  std::vector<bool> parameters_;
  std::vector<LayerPlayback> layers_;
  std::vector<BoundPart> parts_;
  Pose pose_, layerPose_, fadePose_;
};

}  // namespace bh
