/*
 * Turns a controller's clips into local poses on the parts below the animated object. bind() turns
 * part names into indexed slots; setBool, play and advance call it first, so a swapped controller
 * is picked up at the next such call. In each advance a layer takes at most one transition, moves
 * its clock on and samples its clip, mixed with the previous state while a fade runs. The layers'
 * offsets are summed and then written once, relative to the rest poses taken at binding.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bh {
namespace {

// Tries root.find() first, then goes depth first, looking at a child before its descendants. If
// several parts share a name, the first one met in that order wins; null means there is none.
Transform* findPart(Transform& root, const std::string& name) {
  if (Transform* atPath = root.find(name)) return atPath;
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* deeper = findPart(*child, name)) return deeper;
  }
  return nullptr;
}

bool conditionsHold(const AnimatorTransition& transition, const std::vector<bool>& parameters) {
  for (const AnimatorCondition& condition : transition.when)
    if (parameters[static_cast<std::size_t>(condition.parameter)] != condition.value) return false;
  return true;
}

bool leaves(const AnimatorTransition& transition, const AnimatorLayer& layer, int state) {
  // The final flag only blocks transitions with an empty from list. One that lists a final state
  // by name passes the test below.
  if (transition.from.empty()) return !layer.states[static_cast<std::size_t>(state)].final;
  return std::find(transition.from.begin(), transition.from.end(), state) != transition.from.end();
}

}  // namespace

BH_COMPONENT(Animator)

std::string Animator::label() const { return "Animator on '" + gameObject().name() + "'"; }

bool Animator::bind() {
  const AnimatorController* wanted = controller.get();
  // Comparing addresses keeps repeated calls cheap: the part search below runs only when the
  // controller changes.
  if (wanted == bound_) return bound_ != nullptr;
  bound_ = wanted;
  parameters_.clear();
  layers_.clear();
  parts_.clear();
  if (!bound_) return false;
  parameters_.assign(bound_->parameters.size(), false);
  for (const AnimatorLayer& layer : bound_->layers) layers_.push_back({layer.defaultState});
  std::string missing;
  for (const std::string& name : bound_->parts) {
    BoundPart part;
    if (Transform* found = findPart(transform(), name)) {
      part.transform = found;
      part.topLevel = found->parent() == &transform();
      // The local pose at this moment becomes the rest pose. applyPose starts from it on every
      // call, so offsets do not pile up from frame to frame.
      part.restPosition = found->localPosition();
      part.restRotation = found->localRotation();
    } else missing += (missing.empty() ? "" : ", ") + name;
    // A part that was not found still takes a slot, because channels address parts by their index
    // in the controller. applyPose skips the empty transform.
    parts_.push_back(part);
  }
  if (!missing.empty()) log::warning(label() + ": " + bound_->name + " moves parts it does not have: " + missing);
  return true;
}

void Animator::setBool(std::string_view name, bool value) {
  // Binding first sizes parameters_ for the current controller. A swap resets every parameter to
  // false, so values set for the old controller do not carry over.
  bind();
  const int index = bound_ ? bound_->parameterIndex(name) : -1;
  if (index < 0) {
    log::error(label() + ": no parameter '" + std::string(name) + "' in " +
               (bound_ ? bound_->name : std::string("its missing controller")));
    return;
  }
  parameters_[static_cast<std::size_t>(index)] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int index = bound_ ? bound_->parameterIndex(name) : -1;
  return index >= 0 && parameters_[static_cast<std::size_t>(index)];
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  bind();
  const std::string controllerName = bound_ ? bound_->name : std::string("its missing controller");
  if (!bound_ || layer < 0 || layer >= static_cast<int>(bound_->layers.size())) {
    log::error(label() + ": no layer " + std::to_string(layer) + " in " + controllerName);
    return;
  }
  const AnimatorLayer& layerData = bound_->layers[static_cast<std::size_t>(layer)];
  const int state = layerData.stateIndex(stateName);
  if (state < 0) {
    log::error(label() + ": no state '" + std::string(stateName) + "' on layer " + std::to_string(layer) + " of " +
               controllerName);
    return;
  }
  LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
  // A fresh LayerPlayback has previous at -1, so play() drops a running fade and shows the new
  // state at full weight.
  playback = LayerPlayback{state};
  // Playback time is kept in seconds: 0.5 into a 2-second clip is stored as 1.0.
  playback.time =
      std::clamp(normalizedTime, 0.0f, 1.0f) * layerData.states[static_cast<std::size_t>(state)].clip.duration;
}

std::string Animator::currentState(int layer) const {
  if (!bound_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
  return bound_->layers[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)]
      .name;
}

float Animator::normalizedTime(int layer) const {
  if (!bound_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
  const PoseClip& clip =
      bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playback.state)].clip;
  return clip.normalizedAt(playback.time);
}

void Animator::Update() { advance(Time::deltaTime()); }

void Animator::advance(float seconds) {
  if (!bind()) return;
  // Speed scales the fades as well as the clips: at speed 2 a blend of 0.2 is over after 0.1
  // seconds.
  const float elapsed = seconds * speed;
  pose_.reset(parts_.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = bound_->layers[i];
    LayerPlayback& playback = layers_[i];
    // Transitions go before the clock, so a state entered now already plays this step's time.
    followTransitions(layer, playback);
    playback.time += elapsed;
    if (playback.previous >= 0) {
      playback.previousTime += elapsed;
      playback.blendElapsed += elapsed;
      // Ends the fade before sampling, so the outgoing clip is no longer evaluated once its weight
      // would be zero.
      if (playback.blendElapsed >= playback.blendLength) playback.previous = -1;
    }
    samplePose(layer, playback, layerPose_);
    pose_.add(layerPose_);
  }
  applyPose(pose_);
}

void Animator::followTransitions(const AnimatorLayer& layer, LayerPlayback& playback) {
  for (const AnimatorTransition& transition : layer.transitions) {
    // The first match in list order wins. Skipping the current state matters because parameters
    // keep their values: otherwise a condition that stays true would restart the clip on every
    // step.
    if (transition.to == playback.state || !leaves(transition, layer, playback.state) ||
        !conditionsHold(transition, parameters_))
      continue;
    // A blend of 0 leaves no previous state, which also keeps samplePose from dividing by a zero
    // blendLength. The old state and time must be saved before they are overwritten below.
    playback.previous = transition.blend > 0 ? playback.state : -1;
    playback.previousTime = playback.time;
    playback.blendElapsed = 0;
    playback.blendLength = transition.blend;
    playback.state = transition.to;
    playback.time = 0;
    return;
  }
}

void Animator::samplePose(const AnimatorLayer& layer, const LayerPlayback& playback, Pose& into) {
  into.reset(parts_.size());
  const PoseClip& clip = layer.states[static_cast<std::size_t>(playback.state)].clip;
  clip.sample(clip.normalizedAt(playback.time), into);
  if (playback.previous < 0) return;
  // Fade from where the previous state was to the new one, so a switch never snaps.
  const PoseClip& fading = layer.states[static_cast<std::size_t>(playback.previous)].clip;
  fadePose_.reset(parts_.size());
  fading.sample(fading.normalizedAt(playback.previousTime), fadePose_);
  // Weight 0 is the old state and 1 the new one: 0.05 into a blend of 0.2 gives 0.25, so a turn
  // fading from 40 to 0 degrees stands at 30.
  fadePose_.blendTowards(into, std::clamp(playback.blendElapsed / playback.blendLength, 0.0f, 1.0f));
  // The mix was built in fadePose_; swapping hands it over without a copy, and both buffers are
  // reset before their next use.
  std::swap(into, fadePose_);
}

void Animator::applyPose(const Pose& pose) {
  const Quaternion wholeTurn = fromEuler(pose.whole.turn);
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Transform* part = parts_[i].transform.get();
    if (!part) continue;
    Vector3 position = parts_[i].restPosition + pose.parts[i].move;
    Quaternion rotation = parts_[i].restRotation * fromEuler(pose.parts[i].turn);
    // Only direct children take the whole-figure motion, turning about the object's origin. Nested
    // parts inherit it through their parents and would get it twice if it were applied here too.
    if (parts_[i].topLevel) {
      position = wholeTurn * position + pose.whole.move;
      rotation = wholeTurn * rotation;
    }
    part->setLocalPose(position, rotation);
  }
}

}  // namespace bh
