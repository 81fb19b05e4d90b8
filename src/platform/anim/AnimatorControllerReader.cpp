// Reads and checks animation controller files: every name a state, transition or channel uses
// must exist, so a loaded controller cannot fail while it plays.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"

namespace bh {
namespace {

// Walks the parsed JSON from the top down and turns names into indices as it goes. Each reading
// method is given the JSON pointer of what it reads, so that fail() can say where the problem is.
// Order matters: parts and parameters are read before layers, and a layer's states before its
// default state and transitions, because the later items are looked up in the earlier ones.
class Reader {
public:
  explicit Reader(std::string label) : label_(std::move(label)) {}

  // Never returns, so callers can go on as if their check had passed. A bad duration reads like
  // "hero.json: /layers/0/states/1/duration: a clip lasts more than 0 seconds"; the empty pointer
  // of the document root is shown as "/".
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
    throw LoadError(label_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
  }

  // Refusing unknown keys catches misspelled optional ones: "blned" would otherwise be ignored and
  // the default blend used without a word. It also establishes that the value is an object, which
  // the lookups after it rely on.
  void onlyKeys(const nlohmann::json& object, const std::string& pointer, const std::set<std::string>& keys) const {
    if (!object.is_object()) fail(pointer, "expected an object");
    for (auto& [key, value] : object.items())
      if (!keys.contains(key)) fail(pointer + "/" + key, "unknown key \"" + key + "\"");
  }
  // Returns a reference into the parsed document, so the result is valid only as long as that
  // document is.
  const nlohmann::json& required(const nlohmann::json& object, const std::string& key,
                                 const std::string& pointer) const {
    if (!object.contains(key)) fail(pointer, "missing \"" + key + "\"");
    return object.at(key);
  }
  std::string text(const nlohmann::json& value, const std::string& pointer) const {
    if (!value.is_string() || value.get<std::string>().empty()) fail(pointer, "expected a non-empty name");
    return value.get<std::string>();
  }
  // Only an absent key gives the fallback. A key that is present with another type, null included,
  // is an error.
  float number(const nlohmann::json& object, const std::string& key, const std::string& pointer, float fallback) const {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_number()) fail(pointer + "/" + key, "expected a number");
    return object.at(key).get<float>();
  }
  // Takes JSON booleans only; 0 and 1 are refused.
  bool flag(const nlohmann::json& object, const std::string& key, const std::string& pointer, bool fallback) const {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_boolean()) fail(pointer + "/" + key, "expected true or false");
    return object.at(key).get<bool>();
  }
  // An absent key means no offset, so a channel may give just "move" or just "turn". The size is
  // checked before the three elements are read.
  Vector3 vector(const nlohmann::json& object, const std::string& key, const std::string& pointer) const {
    if (!object.contains(key)) return Vector3(0);
    const nlohmann::json& value = object.at(key);
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](auto& v) { return v.is_number(); }))
      fail(pointer + "/" + key, "expected three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }
  std::vector<std::string> names(const nlohmann::json& list, const std::string& pointer) const {
    if (!list.is_array()) fail(pointer, "expected a list of names");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = pointer + "/" + std::to_string(i);
      std::string name = text(list[i], at);
      // Lookups by name return the first match, so a second entry with the same name could never
      // be reached.
      if (std::find(found.begin(), found.end(), name) != found.end()) fail(at, "\"" + name + "\" is listed twice");
      found.push_back(std::move(name));
    }
    return found;
  }

  AnimatorController controller(const nlohmann::json& file) const {
    onlyKeys(file, "", {"about", "parts", "parameters", "layers"});
    AnimatorController result;
    const nlohmann::json& parts = required(file, "parts", "");
    if (!parts.is_object()) fail("/parts", "expected an object of part names and their descriptions");
    // nlohmann::json keeps object keys sorted by default, so part indices follow the order of the
    // names and not that of the file: "Head" listed before "Body" still gets the higher index.
    // Channels store these indices, so the list must not be reordered after loading.
    for (auto& [name, description] : parts.items()) {
      if (!description.is_string()) fail("/parts/" + name, "expected a description");
      result.parts.push_back(name);
    }
    // Must come before the layers, whose transitions look their parameters up in result. Without
    // this key the list is empty, and any transition condition then fails as an unknown parameter.
    if (file.contains("parameters")) result.parameters = names(file.at("parameters"), "/parameters");
    const nlohmann::json& layers = required(file, "layers", "");
    if (!layers.is_array() || layers.empty()) fail("/layers", "expected a list of at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i)
      result.layers.push_back(layer(layers[i], "/layers/" + std::to_string(i), result));
    return result;
  }

  // The owner is still being built here: its parts and parameters are complete, but its layers are
  // only those read so far.
  AnimatorLayer layer(const nlohmann::json& object, const std::string& pointer, const AnimatorController& owner) const {
    onlyKeys(object, pointer, {"name", "defaultState", "states", "transitions"});
    AnimatorLayer result;
    result.name = object.contains("name") ? text(object.at("name"), pointer + "/name") : "Base";
    const nlohmann::json& states = required(object, "states", pointer);
    if (!states.is_array() || states.empty()) fail(pointer + "/states", "expected a list of at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = pointer + "/states/" + std::to_string(i);
      AnimatorState read = state(states[i], at, owner);
      // Checked against the states read so far, before this one is added, so a state does not
      // collide with itself. The error points at the later of the two.
      if (result.stateIndex(read.name) >= 0) fail(at + "/name", "a second state \"" + read.name + "\"");
      result.states.push_back(std::move(read));
    }
    // Without this key defaultState stays 0, the first state in the list.
    if (object.contains("defaultState")) {
      result.defaultState = stateOf(result, object.at("defaultState"), pointer + "/defaultState");
    }
    // Read after all the states, so a transition may lead to a state that stands later in the file
    // than the one it leaves.
    if (object.contains("transitions")) {
      const nlohmann::json& transitions = object.at("transitions");
      if (!transitions.is_array()) fail(pointer + "/transitions", "expected a list");
      for (std::size_t i = 0; i < transitions.size(); ++i)
        result.transitions.push_back(
            transition(transitions[i], pointer + "/transitions/" + std::to_string(i), result, owner));
    }
    return result;
  }

  // Animator uses the returned index on the states list without a range check, so an unknown name
  // has to stop the load here.
  int stateOf(const AnimatorLayer& layer, const nlohmann::json& value, const std::string& pointer) const {
    const std::string name = text(value, pointer);
    const int index = layer.stateIndex(name);
    if (index < 0) fail(pointer, "no state \"" + name + "\" in this layer");
    return index;
  }

  AnimatorState state(const nlohmann::json& object, const std::string& pointer, const AnimatorController& owner) const {
    onlyKeys(object, pointer, {"name", "duration", "loop", "final", "channels"});
    AnimatorState result;
    result.name = text(required(object, "name", pointer), pointer + "/name");
    result.clip.duration = number(object, "duration", pointer, 1);
    // Written as a negated comparison so that NaN would be refused along with zero and negative
    // values.
    if (!(result.clip.duration > 0)) fail(pointer + "/duration", "a clip lasts more than 0 seconds");
    result.clip.loop = flag(object, "loop", pointer, true);
    result.final = flag(object, "final", pointer, false);
    if (object.contains("channels")) {
      const nlohmann::json& channels = object.at("channels");
      if (!channels.is_array()) fail(pointer + "/channels", "expected a list");
      for (std::size_t i = 0; i < channels.size(); ++i)
        result.clip.channels.push_back(channel(channels[i], pointer + "/channels/" + std::to_string(i), owner));
    }
    return result;
  }

  PoseChannel channel(const nlohmann::json& object, const std::string& pointer, const AnimatorController& owner) const {
    onlyKeys(object, pointer, {"part", "motion", "move", "turn", "cycles", "phase", "start", "end"});
    PoseChannel result;
    const std::string part = text(required(object, "part", pointer), pointer + "/part");
    // For "*" the part keeps its default of -1, which PoseClip::sample takes as the whole figure.
    // Other names become their position in the owner's parts, the same index Animator uses for its
    // bound parts.
    if (part != "*") {
      auto found = std::find(owner.parts.begin(), owner.parts.end(), part);
      if (found == owner.parts.end()) fail(pointer + "/part", "\"" + part + "\" is not one of the controller's parts");
      result.part = static_cast<int>(found - owner.parts.begin());
    }
    static const std::vector<std::pair<std::string, Motion>> motions = {
        {"swing", Motion::Swing}, {"bob", Motion::Bob}, {"lean", Motion::Lean}, {"fall", Motion::Fall}};
    const std::string motion = text(required(object, "motion", pointer), pointer + "/motion");
    auto known = std::find_if(motions.begin(), motions.end(), [&](auto& entry) { return entry.first == motion; });
    if (known == motions.end()) fail(pointer + "/motion", "expected swing, bob, lean or fall");
    result.motion = known->second;
    result.move = vector(object, "move", pointer);
    result.turn = vector(object, "turn", pointer);
    result.cycles = number(object, "cycles", pointer, 1);
    result.phase = number(object, "phase", pointer, 0);
    result.start = number(object, "start", pointer, 0);
    // An end at or before the start is accepted; progress() then turns the motion into a step at
    // the start.
    result.end = number(object, "end", pointer, 1);
    return result;
  }

  AnimatorTransition transition(const nlohmann::json& object, const std::string& pointer, const AnimatorLayer& layer,
                                const AnimatorController& owner) const {
    onlyKeys(object, pointer, {"from", "to", "when", "blend"});
    AnimatorTransition result;
    const nlohmann::json& from = required(object, "from", pointer);
    // "from" may be a list, one name or "*". The last adds nothing, and leaves() reads an empty
    // list as any state that is not final; an empty JSON list therefore acts like "*".
    if (from.is_array()) {
      for (std::size_t i = 0; i < from.size(); ++i)
        result.from.push_back(stateOf(layer, from[i], pointer + "/from/" + std::to_string(i)));
    } else if (!(from.is_string() && from.get<std::string>() == "*")) {
      result.from.push_back(stateOf(layer, from, pointer + "/from"));
    }
    result.to = stateOf(layer, required(object, "to", pointer), pointer + "/to");
    const nlohmann::json& when = required(object, "when", pointer);
    // A transition without conditions would hold at all times, because conditionsHold() returns
    // true for an empty list.
    if (!when.is_object() || when.empty()) fail(pointer + "/when", "expected parameters and the values they must have");
    for (auto& [name, value] : when.items()) {
      const int parameter = owner.parameterIndex(name);
      if (parameter < 0) fail(pointer + "/when/" + name, "no parameter \"" + name + "\"");
      if (!value.is_boolean()) fail(pointer + "/when/" + name, "expected true or false");
      // The parameter is stored by index, so testing a condition during play needs no name search.
      result.when.push_back({parameter, value.get<bool>()});
    }
    // The fallback is the struct's own default of 0.15 seconds. Zero is allowed and means a switch
    // without a fade.
    result.blend = number(object, "blend", pointer, result.blend);
    if (result.blend < 0) fail(pointer + "/blend", "a blend lasts 0 seconds or more");
    return result;
  }

private:
  std::string label_;
};

}  // namespace

// Compares names exactly, including case, and returns -1 if there is no match. The reader uses it
// to find duplicates and resolve references, and Animator::play uses it at run time, so callers
// must test for the negative result.
int AnimatorLayer::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Returns -1 for an unknown name, which setBool reports as an error and getBool turns into false.
int AnimatorController::parameterIndex(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i] == parameter) return static_cast<int>(i);
  return -1;
}

AnimatorController readAnimatorController(const nlohmann::json& file, const std::string& label) {
  return Reader(label).controller(file);
}

std::shared_ptr<const AnimatorController> AssetKind<AnimatorController>::load(Assets& assets, std::string_view name) {
  auto loaded =
      std::make_shared<AnimatorController>(readAnimatorController(assets.readJson(name), std::string(name) + ".json"));
  // The reader never fills in the name, since the file has no key for it. Animator's messages use
  // it to say which controller they mean.
  loaded->name = std::string(name);
  return loaded;
}

}  // namespace bh
