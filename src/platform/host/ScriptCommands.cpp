// The script commands: the table that names them and one handler each.
#include <cmath>
#include <limits>

#include "platform/assets/Assets.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Quoted.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/host/ScriptLine.h"
#include "platform/host/ScriptValues.h"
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

// As an entry's upper bound, it lets a command take arguments without limit.
constexpr std::size_t any = std::numeric_limits<std::size_t>::max();

void expectPreferenceKind(std::string_view kind) {
  if (kind != "int" && kind != "float") throw ScriptError("a preference is int or float, not " + quote(kind));
}

}  // namespace

// The two numbers in an entry are the fewest and the most arguments the command takes. The
// handlers read their arguments by position without checking the count, so an entry's minimum must
// cover what its handler reads unconditionally. The table is built on the first call and lives
// until the program ends.
const std::vector<ScriptRunner::Entry>& ScriptRunner::table() {
  static const std::vector<Entry> entries = {
      {{"screen", "W H", "set the screen size in pixels"}, 2, 2, &ScriptRunner::screen},
      {{"load", "NAME|INDEX", "load a scene of the build list"}, 1, 1, &ScriptRunner::load},
      {{"scene", "", "print the scene's name and build index"}, 0, 0, &ScriptRunner::scene},
      {{"frames", "N", "run N frames of 1/60 s"}, 1, 1, &ScriptRunner::frames},
      {{"advance", "S", "run frames until S more seconds of game time have passed"}, 1, 1, &ScriptRunner::advance},
      {{"tap", "X Y", "touch a screen point (pixels) and lift on the next frame"}, 2, 2, &ScriptRunner::tap},
      {{"press", "X Y", "put the finger down at a screen point"}, 2, 2, &ScriptRunner::press},
      {{"move", "X Y", "move the finger that is down"}, 2, 2, &ScriptRunner::move},
      {{"release", "", "lift the finger"}, 0, 0, &ScriptRunner::release},
      {{"tap_world", "X Y Z", "tap where the main camera sees a world point"}, 3, 3, &ScriptRunner::tapWorld},
      {{"tap_type", "TYPE", "tap the first active component of a type"}, 1, 1, &ScriptRunner::tapType},
      {{"click", "PATH", "click the button of the object at a path"}, 1, 1, &ScriptRunner::click},
      {{"toggle", "PATH on|off", "switch the toggle of the object at a path"}, 2, 2, &ScriptRunner::toggle},
      {{"key", "NAME", "press a key for one frame"}, 1, 1, &ScriptRunner::key},
      {{"get", "TYPE.FIELD", "print a field of the first active component of a type"}, 1, 1, &ScriptRunner::get},
      {{"set", "TYPE.FIELD VALUE", "set that field to VALUE, the rest of the line, written as in a scene file"},
       2,
       any,
       &ScriptRunner::set},
      {{"call", "TYPE.METHOD [ARG]", "call a method of that component by name and print what it returns"},
       1,
       2,
       &ScriptRunner::call},
      {{"count", "TYPE", "print how many active components of a type there are"}, 1, 1, &ScriptRunner::count},
      {{"ui", "PATH", "describe the widgets of the object at a path"}, 1, 1, &ScriptRunner::ui},
      {{"pref", "int|float KEY", "print a preference"}, 2, 2, &ScriptRunner::pref},
      {{"setpref", "int|float KEY VALUE", "set a preference and save the store"}, 3, 3, &ScriptRunner::setPref},
      {{"screenshot", "FILE.png", "write what the window shows (with --window)"}, 1, 1, &ScriptRunner::screenshot},
      {{"echo", "TEXT", "print the text"}, 0, any, &ScriptRunner::echo},
      {{"help", "", "print this list"}, 0, 0, &ScriptRunner::help},
      {{"quit", "", "end the script"}, 0, 0, &ScriptRunner::quit},
  };
  return entries;
}

void ScriptRunner::screen(const Line& line) {
  const int width = readInt(line.argument(0), "a width"), height = readInt(line.argument(1), "a height");
  if (width <= 0 || height <= 0) throw ScriptError("a screen needs a positive size");
  // The resize hook, when there is one, takes the whole job; otherwise only the recorded screen
  // size changes.
  if (display_.resize) display_.resize(width, height);
  else Screen::setSize(width, height);
}

void ScriptRunner::load(const Line& line) {
  const std::string name(line.argument(0));
  const std::size_t scenes = scenes_.buildList().size();
  // Digits alone mean a build index, so "3" is an index and "Level3" a name. A scene named only
  // with digits can therefore be loaded only by its index.
  const bool isIndex = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  const long long index = isIndex ? readCount(name, "a build index") : -1;
  // The index is compared as a long long before it is narrowed to int below, so a huge number is
  // refused here instead of wrapping round to a valid scene.
  const bool known = isIndex ? index < static_cast<long long>(scenes) : scenes_.buildIndexOf(name) >= 0;
  if (!known) throw ScriptError("no scene " + quote(name) + " in the build list");
  if (!(isIndex ? scenes_.loadNow(static_cast<int>(index)) : scenes_.loadNow(name)))
    throw ScriptError("scene " + quote(name) + " could not be loaded");
}

void ScriptRunner::scene(const Line&) {
  print("scene=" + engine_.scene().name() + " index=" + std::to_string(engine_.scene().buildIndex()));
}

void ScriptRunner::frames(const Line& line) {
  const long long count = readCount(line.argument(0), "a frame count");
  // Checked before the first frame, so a refused line leaves the game where it was.
  if (count > limits_.framesPerLine)
    throw ScriptError("a line runs at most " + std::to_string(limits_.framesPerLine) + " frames, not " +
                      quote(line.argument(0)));
  runFrames(count);
}

void ScriptRunner::runFrames(long long count) {
  for (long long i = 0; i < count; ++i) engine_.runFrame(frameTime);
}

// Works in game time, which the time scale stretches, while every step passes the same fixed
// frameTime to the engine.
void ScriptRunner::advance(const Line& line) {
  const double seconds = readFloat(line.argument(0));
  if (seconds < 0) throw ScriptError("cannot advance by a negative time");
  // Comes before the clock test, so advancing by 0 succeeds even while the game is stopped.
  if (seconds == 0) return;
  const double scale = engine_.clock().timeScale;
  // Written as a negation so that a scale that is not a number is refused too.
  if (!(scale > 0)) throw ScriptError("the game clock is stopped (time scale 0)");
  // Game seconds gained per frame: with steps of 1/60 s and a time scale of 0.5 this is 1/120 s,
  // so "advance 1" needs 120 frames.
  const double perFrame = frameTime * scale;
  const std::string limit = "a line runs at most " + std::to_string(limits_.framesPerLine) + " frames";
  // Refuses a hopeless request before running anything. The extra half frame lets a request for
  // exactly the limit through despite rounding in the division.
  if (seconds / perFrame > static_cast<double>(limits_.framesPerLine) + 0.5)
    throw ScriptError(limit + "; advancing " + formatFloat(static_cast<float>(seconds)) + " s at time scale " +
                      formatFloat(static_cast<float>(scale)) + " takes more");
  // The clock's frameTime is the game time reached so far, unlike the runner's own frameTime,
  // which is the length of one step.
  const double target = engine_.clock().frameTime + seconds;
  // Half a frame of slack, so that "advance 1" runs 60 frames rather than 61 after rounding.
  const double slack = 0.5 * perFrame;
  // The game may slow its clock meanwhile, so the frames are counted too.
  for (long long ran = 0; engine_.clock().frameTime + slack < target; ++ran) {
    // Tested before the frame runs, so at most framesPerLine frames run. Those already run are not
    // undone when this throws.
    if (ran == limits_.framesPerLine) throw ScriptError(limit + "; the game clock slowed down while advancing");
    engine_.runFrame(frameTime);
  }
}

// Only hands the touch to the scripted input; no frame runs here, so the script needs a later
// command such as "frames" to play it out.
void ScriptRunner::tap(const Line& line) { input_.tap({readFloat(line.argument(0)), readFloat(line.argument(1))}); }

void ScriptRunner::press(const Line& line) { input_.press({readFloat(line.argument(0)), readFloat(line.argument(1))}); }

void ScriptRunner::move(const Line& line) { input_.move({readFloat(line.argument(0)), readFloat(line.argument(1))}); }

void ScriptRunner::release(const Line&) { input_.release(); }

void ScriptRunner::tapWorld(const Line& line) {
  tapWorldPoint(readFloat(line.argument(0)), readFloat(line.argument(1)), readFloat(line.argument(2)));
}

// Shared by tap_world and tap_type. A point in front of the camera but outside the screen's edges
// is not refused here.
void ScriptRunner::tapWorldPoint(float x, float y, float z) {
  Camera* camera = Camera::main();
  if (!camera) throw ScriptError("there is no main camera (an active Camera tagged MainCamera)");
  const Vector3 screen = camera->worldToScreenPoint({x, y, z});
  // The z of a screen point is its depth before the camera. A point behind it could still project
  // to plausible x and y, so depth is tested before those are used.
  if (screen.z <= 0) throw ScriptError("that point is behind the main camera");
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) throw ScriptError("that point has no place on the screen");
  input_.tap({screen.x, screen.y});
}

void ScriptRunner::tapType(const Line& line) {
  // Aims at the position of the component's transform, which need not be the middle of what the
  // object shows.
  const Vector3 at = firstActive(knownType(line.argument(0))).transform().position();
  tapWorldPoint(at.x, at.y, at.z);
}

// Lets a script use only a widget that a player could use: present, active along with all its
// parents, enabled and interactable. The checks run from the object inwards, so the message names
// the first obstacle. The kind is only a word for that message; the template argument decides the
// type.
template <class Widget>
Widget& ScriptRunner::usableWidget(std::string_view path, const char* kind) const {
  GameObject* object = objectAtPath(path);
  if (!object) throw ScriptError("no object at " + shortened(path));
  auto* widget = object->getComponent<Widget>();
  if (!widget) throw ScriptError(shortened(path) + " has no " + kind);
  if (!object->activeInHierarchy() || !widget->enabled()) throw ScriptError(shortened(path) + " is hidden");
  if (!widget->interactable) throw ScriptError(shortened(path) + " is not interactable");
  return *widget;
}

// Goes straight to the widget without a tap, so no screen position is involved and another widget
// lying over the button is not considered.
void ScriptRunner::click(const Line& line) { usableWidget<ui::Button>(line.argument(0), "button").click(); }

void ScriptRunner::toggle(const Line& line) {
  const std::string_view state = line.argument(1);
  if (state != "on" && state != "off") throw ScriptError("a toggle is set on or off, not " + quote(state));
  // The state was checked above, so anything other than "on" can only be "off" here.
  usableWidget<ui::Toggle>(line.argument(0), "toggle").setIsOn(state == "on");
}

void ScriptRunner::key(const Line& line) { input_.key(std::string(line.argument(0))); }

// This and the two lookups below turn a null result into a script error, so their callers can use
// the reference without a test.
const ComponentType& ScriptRunner::knownType(std::string_view name) {
  const ComponentType* type = ComponentRegistry::instance().find(name);
  if (!type) throw ScriptError("unknown component type " + quote(name));
  return *type;
}

const FieldInfo& ScriptRunner::knownField(const ComponentType& type, std::string_view name) {
  const FieldInfo* field = type.field(name);
  if (!field) throw ScriptError(type.name() + " has no field " + quote(name));
  return *field;
}

const MethodInfo& ScriptRunner::knownMethod(const ComponentType& type, std::string_view name) {
  const MethodInfo* method = type.method(name);
  if (!method) throw ScriptError(type.name() + " has no method " + quote(name));
  return *method;
}

// Types are compared by address, so a component counts only if its type is exactly this one.
// Results follow the order of the scene's roots, and that order decides which component
// firstActive picks.
std::vector<Component*> ScriptRunner::activeOfType(const ComponentType& type) const {
  std::vector<Component*> found;
  for (GameObject* root : engine_.scene().roots())
    for (Component* component : root->getComponentsInChildren<Component>())
      if (component->type() == &type) found.push_back(component);
  return found;
}

Component& ScriptRunner::firstActive(const ComponentType& type) const {
  const std::vector<Component*> found = activeOfType(type);
  if (found.empty()) throw ScriptError("no active component " + type.name());
  return *found.front();
}

// For "Canvas/Panel/Play" the root is "Canvas" and its transform is asked for "Panel/Play".
// Nothing here tests whether the object is active, so callers that care must do so themselves.
GameObject* ScriptRunner::objectAtPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : engine_.scene().roots()) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    Transform* found = root->transform().find(path.substr(slash + 1));
    // The first root with a matching name settles the answer: if the rest of the path is not under
    // it, the result is null even if a later root shares the name.
    return found ? &found->gameObject() : nullptr;
  }
  return nullptr;
}

void ScriptRunner::get(const Line& line) {
  auto [typeName, name] = splitTarget(line.argument(0));
  const ComponentType& type = knownType(typeName);
  const FieldInfo& field = knownField(type, name);
  // The type and field were looked up first, so a misspelt name is reported as such even when no
  // such component is active.
  print(std::string(line.argument(0)) + "=" + field.text(firstActive(type)));
}

// Setting takes two stages: the text is decoded into an assignment, then the assignment is applied
// to the component. Both stages resolve object paths through objectAtPath, so a path accepted
// while decoding leads to the same object when applied.
void ScriptRunner::set(const Line& line) {
  auto [typeName, name] = splitTarget(line.argument(0));
  const ComponentType& type = knownType(typeName);
  const FieldInfo& field = knownField(type, name);
  Component& component = firstActive(type);
  DecodeContext decode;
  decode.assets = engine_.findSystem<Assets>();
  decode.objectExists = [this](std::string_view path) { return objectAtPath(path) != nullptr; };
  InstanceContext instance;
  instance.object = [this](std::string_view path) { return objectAtPath(path); };
  try {
    // The value is the rest of the line from the second argument on, so it may contain spaces. If
    // decoding throws, the assignment has not begun and the component is unchanged.
    field.decode(readValue(line.textFrom(1)), decode)(component, instance);
  } catch (const LoadError& error) {
    throw ScriptError(std::string(line.argument(0)) + ": " + error.what());
  }
}

void ScriptRunner::call(const Line& line) {
  const std::string target(line.argument(0));
  auto [typeName, name] = splitTarget(target);
  const ComponentType& type = knownType(typeName);
  const MethodInfo& method = knownMethod(type, name);
  // The first argument is always the target, so two arguments mean that a value for the method was
  // given.
  const bool given = line.argumentCount() == 2;
  // Catches both mismatches, a missing argument and a superfluous one, before any component is
  // looked up.
  if (method.takesArgument != given)
    throw ScriptError(target + (method.takesArgument ? " takes a " + method.parameterType : " takes no argument"));
  Component& component = firstActive(type);
  Argument argument;
  try {
    if (given) argument = readArgument(line.argument(1));
  } catch (const ScriptError& error) {
    // Rethrown with the target in front, because the reader of the argument does not know which
    // method it was for.
    throw ScriptError(target + ": " + error.what());
  }
  // Not guarded as a frame's callbacks are: a method the script calls either works or fails the line.
  Argument result;
  // The narrowest handler stands first, so a rejected argument is told apart from a failure inside
  // the method. The last one turns even a thrown non-exception value into a failed line.
  try {
    result = method.call(component, argument);
  } catch (const ArgumentError& error) {
    throw ScriptError(target + ": " + error.what());
  } catch (const std::exception& error) {
    throw ScriptError(target + " failed: " + error.what());
  } catch (...) {
    throw ScriptError(target + " failed with an exception that is not a std::exception");
  }
  // An empty result means the method returned nothing, and then nothing is printed.
  if (!std::holds_alternative<std::monostate>(result)) print(target + "=" + argumentText(result));
}

// Zero is a valid answer here, whereas the commands that go through firstActive fail when there is
// no component.
void ScriptRunner::count(const Line& line) {
  const ComponentType& type = knownType(line.argument(0));
  print("count " + type.name() + "=" + std::to_string(activeOfType(type).size()));
}

void ScriptRunner::ui(const Line& line) {
  const std::string path(line.argument(0));
  GameObject* object = objectAtPath(path);
  if (!object) throw ScriptError("no object at " + shortened(path));
  // Reports the object's own flag, so it can say active=1 under an inactive parent, where click
  // and toggle would call the object hidden.
  std::string text = "ui " + path + " active=" + (object->activeSelf() ? "1" : "0");
  if (auto* label = object->getComponent<ui::Text>()) text += " text=\"" + label->text + "\"";
  if (auto* image = object->getComponent<ui::Image>()) text += " fill=" + formatFloat(image->fillAmount);
  if (auto* toggle = object->getComponent<ui::Toggle>()) text += std::string(" on=") + (toggle->isOn ? "1" : "0");
  if (auto* dropdown = object->getComponent<ui::Dropdown>()) text += " value=" + std::to_string(dropdown->value);
  // The button comes first, so an object with both widgets gets one interactable entry, the
  // button's.
  if (auto* button = object->getComponent<ui::Button>())
    text += std::string(" interactable=") + (button->interactable ? "1" : "0");
  else if (auto* toggle = object->getComponent<ui::Toggle>())
    text += std::string(" interactable=") + (toggle->interactable ? "1" : "0");
  print(text);
}

void ScriptRunner::pref(const Line& line) {
  const std::string_view kind = line.argument(0);
  const std::string key(line.argument(1));
  expectPreferenceKind(kind);
  const auto& values = Prefs::store().values();
  // A missing key is reported as "absent" and is not an error. Integers and floats are kept apart,
  // so a key stored only as a float is absent when asked for as an int.
  std::string value = "absent";
  if (kind == "int") {
    if (auto found = values.ints.find(key); found != values.ints.end()) value = std::to_string(found->second);
  } else if (auto found = values.floats.find(key); found != values.floats.end()) {
    value = formatFloat(found->second);
  }
  print("pref " + key + "=" + value);
}

void ScriptRunner::setPref(const Line& line) {
  const std::string_view kind = line.argument(0);
  const std::string key(line.argument(1));
  // Must come before the branch below, which treats every kind other than "int" as a float.
  expectPreferenceKind(kind);
  if (kind == "int") Prefs::setInt(key, readInt(line.argument(2), "a 32-bit integer"));
  else Prefs::setFloat(key, readFloat(line.argument(2)));
  PreferenceStore& store = Prefs::store();
  // The value is already set in memory at this point, so both failures below say that it was set
  // but not saved, and later commands still see it.
  if (!store.persistent()) {
    const std::string why = store.saveRefusal().empty() ? "the preferences live in memory only" : store.saveRefusal();
    throw ScriptError(key + " was set but not saved: " + why);
  }
  if (!store.save()) throw ScriptError(key + " was set but the preferences could not be saved");
}

void ScriptRunner::screenshot(const Line& line) {
  // The hook is empty when there is no window to capture, which is a different failure from a file
  // that could not be written.
  if (!display_.screenshot) throw ScriptError("screenshots need the window: run the script with --window");
  if (!display_.screenshot(std::string(line.argument(0)))) throw ScriptError("the screenshot was not written");
}

// Takes the text from the line itself rather than joining arguments; with no arguments the command
// is still valid.
void ScriptRunner::echo(const Line& line) { print(std::string(line.textFrom(0))); }

void ScriptRunner::help(const Line&) { output_ << commandList() << std::flush; }

// Only raises a flag; the handler returns normally, and whoever runs the lines must look at it.
void ScriptRunner::quit(const Line&) { quit_ = true; }

}  // namespace bh
