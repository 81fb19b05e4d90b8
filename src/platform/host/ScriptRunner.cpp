#include "platform/host/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bh {
namespace {

class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class Number>
Number parseNumber(const std::string& word, const char* what) {
  Number value{};
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) throw ScriptError("expected " + std::string(what) + ", got \"" + word + "\"");
  return value;
}

float parseFloat(const std::string& word) {
  const float value = parseNumber<float>(word, "a number");
  if (!std::isfinite(value)) throw ScriptError("expected a finite number, got \"" + word + "\"");
  return value;
}

void expectWords(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() != count) throw ScriptError(std::string("usage: ") + usage);
}

// "TYPE.FIELD" into its two halves.
std::pair<std::string, std::string> splitTarget(const std::string& target) {
  const std::size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    throw ScriptError("expected TYPE.NAME, got \"" + target + "\"");
  return {target.substr(0, dot), target.substr(dot + 1)};
}

// A script value: JSON when it reads as JSON, else the word itself as a string.
nlohmann::json scriptValue(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  return value.is_discarded() ? nlohmann::json(text) : value;
}

Argument scriptArgument(const std::string& text) {
  const nlohmann::json value = scriptValue(text);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return FieldCodec<std::int32_t>::read(value);
  if (value.is_number()) return value.get<float>();
  if (value.is_string()) return value.get<std::string>();
  return text;
}

template <class Visit>
void visitTree(GameObject& object, Visit& visit) {
  visit(object);
  for (Transform* child : object.transform().children()) visitTree(child->gameObject(), visit);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output)
    : engine_(engine), scenes_(scenes), input_(input), output_(output) {}

int ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    if (!runLine(line, ++number)) break;
  }
  output_.flush();
  return failed_ ? 2 : 0;
}

bool ScriptRunner::runLine(const std::string& rawLine, int lineNumber) {
  lineNumber_ = lineNumber;
  std::string line = rawLine;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream stream(line);
  Words words;
  for (std::string word; stream >> word;) {
    if (word.front() == '#') break;
    words.push_back(word);
  }
  if (words.empty()) return true;
  const std::string command = words.front();
  if (command == "quit") return false;
  try {
    dispatch(command, words, line);
  } catch (const ScriptError& error) {
    failed_ = true;
    log::error("script line " + std::to_string(lineNumber) + ": " + error.what());
  }
  return true;
}

void ScriptRunner::print(const std::string& text) { output_ << text << '\n' << std::flush; }

void ScriptRunner::dispatch(const std::string& command, const Words& words, const std::string& line) {
  if (command == "screen") {
    expectWords(words, 3, "screen W H");
    const int width = parseNumber<int>(words[1], "a width"), height = parseNumber<int>(words[2], "a height");
    if (width <= 0 || height <= 0) throw ScriptError("a screen needs a positive size");
    Screen::setSize(width, height);
  } else if (command == "load") {
    expectWords(words, 2, "load NAME|INDEX");
    int index = 0;
    auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), index);
    const bool isIndex = error == std::errc() && end == words[1].data() + words[1].size();
    const bool known = isIndex ? index >= 0 && index < static_cast<int>(scenes_.buildList().size())
                               : scenes_.buildIndexOf(words[1]) >= 0;
    if (!known) throw ScriptError("no scene \"" + words[1] + "\" in the build list");
    if (!(isIndex ? scenes_.loadNow(index) : scenes_.loadNow(words[1])))
      throw ScriptError("scene \"" + words[1] + "\" could not be loaded");
  } else if (command == "scene") {
    expectWords(words, 1, "scene");
    print("scene=" + engine_.scene().name() + " index=" + std::to_string(engine_.scene().buildIndex()));
  } else if (command == "frames") {
    expectWords(words, 2, "frames N");
    const long long count = parseNumber<long long>(words[1], "a frame count");
    if (count < 0) throw ScriptError("a frame count cannot be negative");
    runFrames(count);
  } else if (command == "advance") {
    expectWords(words, 2, "advance S");
    const float seconds = parseFloat(words[1]);
    if (seconds < 0) throw ScriptError("cannot advance by a negative time");
    advance(seconds);
  } else if (command == "tap" || command == "press" || command == "move") {
    expectWords(words, 3, (command + " X Y").c_str());
    const Vector2 point(parseFloat(words[1]), parseFloat(words[2]));
    if (command == "tap") input_.tap(point);
    else if (command == "press") input_.press(point);
    else input_.move(point);
  } else if (command == "release") {
    expectWords(words, 1, "release");
    input_.release();
  } else if (command == "tap_world") {
    expectWords(words, 4, "tap_world X Y Z");
    tapWorld(parseFloat(words[1]), parseFloat(words[2]), parseFloat(words[3]));
  } else if (command == "tap_type") {
    expectWords(words, 2, "tap_type TYPE");
    tapType(words[1]);
  } else if (command == "click") {
    expectWords(words, 2, "click PATH");
    click(words[1]);
  } else if (command == "toggle") {
    expectWords(words, 3, "toggle PATH on|off");
    toggle(words[1], words[2]);
  } else if (command == "key") {
    expectWords(words, 2, "key NAME");
    input_.key(words[1]);
  } else if (command == "get") {
    expectWords(words, 2, "get TYPE.FIELD");
    getField(words[1]);
  } else if (command == "set") {
    if (words.size() < 3) throw ScriptError("usage: set TYPE.FIELD VALUE");
    const std::size_t valueStart = line.find(words[2], line.find(words[1]) + words[1].size());
    setField(words[1], line.substr(valueStart, line.find_last_not_of(" \t\r") + 1 - valueStart));
  } else if (command == "call") {
    if (words.size() < 2 || words.size() > 3) throw ScriptError("usage: call TYPE.METHOD [ARG]");
    callMethod(words[1], words);
  } else if (command == "count") {
    expectWords(words, 2, "count TYPE");
    count(words[1]);
  } else if (command == "ui") {
    expectWords(words, 2, "ui PATH");
    describeUi(words[1]);
  } else if (command == "pref") {
    expectWords(words, 3, "pref int|float KEY");
    pref(words[1], words[2]);
  } else if (command == "setpref") {
    expectWords(words, 4, "setpref int|float KEY VALUE");
    setPref(words[1], words[2], words[3]);
  } else if (command == "echo") {
    const std::size_t start = line.find("echo") + 4;
    const std::size_t text = line.find_first_not_of(" \t", start);
    print(text == std::string::npos ? "" : line.substr(text));
  } else {
    throw ScriptError("unknown command \"" + command + "\"");
  }
}

void ScriptRunner::runFrames(long long count) {
  for (long long i = 0; i < count; ++i) engine_.runFrame(frameTime);
}

void ScriptRunner::advance(double seconds) {
  if (seconds > 0 && engine_.clock().timeScale <= 0) throw ScriptError("the game clock is stopped (time scale 0)");
  const double target = engine_.clock().frameTime + seconds;
  // Half a frame of slack, so that "advance 1" runs 60 frames rather than 61 after rounding.
  const double slack = 0.5 * frameTime * engine_.clock().timeScale;
  while (engine_.clock().frameTime + slack < target) engine_.runFrame(frameTime);
}

void ScriptRunner::tapWorld(float x, float y, float z) {
  Camera* camera = Camera::main();
  if (!camera) throw ScriptError("there is no main camera (an active Camera tagged MainCamera)");
  const Vector3 screen = camera->worldToScreenPoint({x, y, z});
  if (screen.z <= 0) throw ScriptError("that point is behind the main camera");
  input_.tap({screen.x, screen.y});
}

void ScriptRunner::tapType(const std::string& type) {
  Component* component = firstActive(type);
  if (!component) throw ScriptError("no active component " + type);
  const Vector3 at = component->transform().position();
  tapWorld(at.x, at.y, at.z);
}

template <class Widget>
Widget& ScriptRunner::usableWidget(const std::string& path, const char* kind) const {
  GameObject* object = objectAtPath(path);
  if (!object) throw ScriptError("no object at " + path);
  auto* widget = object->getComponent<Widget>();
  if (!widget) throw ScriptError(path + " has no " + kind);
  if (!object->activeInHierarchy() || !widget->enabled()) throw ScriptError(path + " is hidden");
  if (!widget->interactable) throw ScriptError(path + " is not interactable");
  return *widget;
}

void ScriptRunner::click(const std::string& path) { usableWidget<ui::Button>(path, "button").click(); }

void ScriptRunner::toggle(const std::string& path, const std::string& state) {
  if (state != "on" && state != "off") throw ScriptError("a toggle is set on or off, not \"" + state + "\"");
  usableWidget<ui::Toggle>(path, "toggle").setIsOn(state == "on");
}

Component* ScriptRunner::firstActive(const std::string& type) const {
  Component* found = nullptr;
  auto visit = [&](GameObject& object) {
    if (found || !object.activeInHierarchy()) return;
    for (auto& component : object.components())
      if (component->type() && component->type()->name() == type) {
        found = component.get();
        return;
      }
  };
  for (GameObject* root : engine_.scene().roots()) visitTree(*root, visit);
  return found;
}

GameObject* ScriptRunner::objectAtPath(const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (GameObject* root : engine_.scene().roots()) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root;
    Transform* found = root->transform().find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
  }
  return nullptr;
}

void ScriptRunner::getField(const std::string& target) {
  auto [type, name] = splitTarget(target);
  if (!ComponentRegistry::instance().find(type)) throw ScriptError("no component type " + type);
  Component* component = firstActive(type);
  if (!component) throw ScriptError("no active component " + type);
  const FieldInfo* field = component->type()->field(name);
  if (!field) throw ScriptError(type + " has no field " + name);
  print(target + "=" + field->text(*component));
}

void ScriptRunner::setField(const std::string& target, const std::string& value) {
  auto [type, name] = splitTarget(target);
  Component* component = firstActive(type);
  if (!component) throw ScriptError("no active component " + type);
  const FieldInfo* field = component->type()->field(name);
  if (!field) throw ScriptError(type + " has no field " + name);
  DecodeContext decode;
  decode.assets = engine_.findSystem<Assets>();
  decode.objectExists = [this](std::string_view path) { return objectAtPath(std::string(path)) != nullptr; };
  InstanceContext instance;
  instance.object = [this](std::string_view path) { return objectAtPath(std::string(path)); };
  try {
    field->decode(scriptValue(value), decode)(*component, instance);
  } catch (const LoadError& error) {
    throw ScriptError(target + ": " + error.what());
  }
}

void ScriptRunner::callMethod(const std::string& target, const Words& words) {
  auto [type, name] = splitTarget(target);
  Component* component = firstActive(type);
  if (!component) throw ScriptError("no active component " + type);
  const MethodInfo* method = component->type()->method(name);
  if (!method) throw ScriptError(type + " has no method " + name);
  const bool given = words.size() == 3;
  if (method->takesArgument != given)
    throw ScriptError(target + (method->takesArgument ? " takes a " + method->parameterType : " takes no argument"));
  const Argument argument = given ? scriptArgument(words[2]) : Argument{};
  Argument result;
  try {
    engine_.guarded(*component, name.c_str(), [&] { result = method->call(*component, argument); });
  } catch (const ArgumentError& error) {
    throw ScriptError(target + ": " + error.what());
  }
  if (!std::holds_alternative<std::monostate>(result)) print(target + "=" + argumentText(result));
}

void ScriptRunner::count(const std::string& type) {
  int total = 0;
  auto visit = [&](GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components())
      if (component->type() && component->type()->name() == type) ++total;
  };
  for (GameObject* root : engine_.scene().roots()) visitTree(*root, visit);
  print("count " + type + "=" + std::to_string(total));
}

void ScriptRunner::describeUi(const std::string& path) {
  GameObject* object = objectAtPath(path);
  if (!object) throw ScriptError("no object at " + path);
  std::string text = "ui " + path + " active=" + (object->activeSelf() ? "1" : "0");
  if (auto* label = object->getComponent<ui::Text>()) text += " text=\"" + label->text + "\"";
  if (auto* image = object->getComponent<ui::Image>()) text += " fill=" + formatFloat(image->fillAmount);
  if (auto* toggle = object->getComponent<ui::Toggle>()) text += std::string(" on=") + (toggle->isOn ? "1" : "0");
  if (auto* dropdown = object->getComponent<ui::Dropdown>()) text += " value=" + std::to_string(dropdown->value);
  if (auto* button = object->getComponent<ui::Button>())
    text += std::string(" interactable=") + (button->interactable ? "1" : "0");
  else if (auto* toggle = object->getComponent<ui::Toggle>())
    text += std::string(" interactable=") + (toggle->interactable ? "1" : "0");
  print(text);
}

void ScriptRunner::pref(const std::string& kind, const std::string& key) {
  const auto& values = Prefs::store().values();
  std::string value = "absent";
  if (kind == "int") {
    if (auto found = values.ints.find(key); found != values.ints.end()) value = std::to_string(found->second);
  } else if (kind == "float") {
    if (auto found = values.floats.find(key); found != values.floats.end()) value = formatFloat(found->second);
  } else {
    throw ScriptError("a preference is int or float, not \"" + kind + "\"");
  }
  print("pref " + key + "=" + value);
}

void ScriptRunner::setPref(const std::string& kind, const std::string& key, const std::string& value) {
  if (kind == "int") Prefs::setInt(key, parseNumber<std::int32_t>(value, "a 32-bit integer"));
  else if (kind == "float") Prefs::setFloat(key, parseFloat(value));
  else throw ScriptError("a preference is int or float, not \"" + kind + "\"");
  Prefs::save();
}

}  // namespace bh
