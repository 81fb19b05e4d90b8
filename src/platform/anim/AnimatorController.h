#pragma once
// An animation controller asset (assets/animations/NAME.json): the parts it moves, its boolean
// parameters, and per layer named states with pose clips and the transitions between them.
//
//   { "about": "what the controller is for",
//     "parts": { "Body": "what the part is and where its origin sits", ... },
//     "parameters": ["Running", ...],
//     "layers": [ {
//       "name": "Base", "defaultState": "Idle",
//       "states": [ { "name": "Idle", "duration": 2, "loop": true, "final": false,
//                     "channels": [ { "part": "Head", "motion": "swing", "turn": [0, 30, 0],
//                                     "move": [0, 0, 0], "cycles": 1, "phase": 0, "start": 0, "end": 1 } ] } ],
//       "transitions": [ { "from": "*", "to": "Run", "when": { "Running": true }, "blend": 0.2 } ] } ] }
//
// Parts are found by name below the animated object (a path "Body/Head" also works); their pose in
// the template is the rest pose the clips move from. "part": "*" moves the whole figure about the
// object's origin: the parts directly under the object turn and move as one, nested parts follow.
// Motions: swing, bob, lean, fall (see Motion). A transition fires when every condition holds and
// its target is not the current state; "from": "*" leaves any state not marked final, a name or a
// list of names leaves those. Layers play at once; their offsets add up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/PoseClip.h"
#include "platform/assets/Assets.h"

namespace bh {

struct AnimatorState {
  std::string name;
  PoseClip clip;
  bool final = false;  // only play() leaves it (a death)
};

struct AnimatorCondition {
  int parameter = 0;
  bool value = true;
};

struct AnimatorTransition {
  std::vector<int> from;  // empty: any state that is not final
  int to = 0;
  std::vector<AnimatorCondition> when;
  float blend = 0.15f;  // seconds of cross-fade
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int stateIndex(std::string_view name) const;
};

struct AnimatorController {
  std::string name;
  std::vector<std::string> parts;
  std::vector<std::string> parameters;
  std::vector<AnimatorLayer> layers;

  int parameterIndex(std::string_view name) const;
};

// Throws LoadError naming the file and the JSON pointer of the first bad value.
AnimatorController readAnimatorController(const nlohmann::json& file, const std::string& label);

template <>
struct AssetKind<AnimatorController> {
  static constexpr const char* kindName = "animation controller";
  static std::shared_ptr<const AnimatorController> load(Assets& assets, std::string_view name);
};

}  // namespace bh
