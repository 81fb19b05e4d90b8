#pragma once
// Runs automation scripts against a headless engine: one command per line, a word that starts
// with '#' starts a comment. Results are printed to the output; a bad line prints
// "[error] script line N: …" and makes the run end with exit code 2. The commands are a table
// (ScriptCommands.cpp): `help` prints it, and the README's list is checked against it.
#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class Engine;
class SceneManager;
class ScriptedInput;
class Component;
class ComponentType;
class GameObject;
struct FieldInfo;
struct MethodInfo;

// What makes a line bad; the runner prints it after "script line N: ".
class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A command as `help` shows it.
struct ScriptCommand {
  std::string_view name;
  std::string_view arguments;  // for the usage line: "X Y", "TYPE.METHOD [ARG]" ...
  std::string_view summary;
};

class ScriptRunner {
public:
  // What one line may cost, so that no script can hang the host or exhaust its memory.
  struct Limits {
    long long framesPerLine = 216000;  // an hour of game time at 60 frames a second
    std::size_t lineLength = 1 << 20;  // bytes
  };

  // A window the script drives, when there is one: `screen` resizes it and `screenshot` writes what
  // it shows. Headless, `screen` only sets the size the game sees and `screenshot` is an error.
  struct Display {
    std::function<void(int width, int height)> resize;
    std::function<bool(const std::string& file)> screenshot;  // false with an error logged
  };

  ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output);
  ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output, Limits limits);

  // 0 when every line was good, 2 otherwise.
  int run(std::istream& script);
  // False once the script asked to quit.
  bool runLine(std::string_view line, int lineNumber);
  bool failed() const { return failed_; }
  void setDisplay(Display display) { display_ = std::move(display); }
  // A recorded run repeats only what came through the input: lines that change the game past it
  // (load, set, call, click, toggle, setpref) then fail instead of running.
  void setInputOnly(bool inputOnly) { inputOnly_ = inputOnly; }
  static bool reachesPastInput(std::string_view command);

  // A command of the app's own, after the built-in ones: the host cannot see the game, so the app
  // hands it what the game adds (the autoplayer's switch). `run` gets the argument words and throws
  // ScriptError for a bad one; the name must not be taken.
  struct AddedCommand {
    std::string name, arguments, summary;
    std::size_t fewest = 0, most = 0;
    std::function<void(const std::vector<std::string_view>& arguments)> run;
  };
  void addCommand(AddedCommand command);

  // Every command, in the order `help` lists them: the built-in table, then the added ones.
  std::vector<ScriptCommand> commands() const;
  // The list `help` prints: one line per command, its usage and what it does.
  std::string commandList() const;

  static constexpr float frameTime = 1.0f / 60.0f;

private:
  struct Entry;
  class Line;
  static const std::vector<Entry>& table();
  void dispatch(const Line& line);
  void fail(const std::string& message);
  void print(const std::string& text);

  // The commands, one handler each (ScriptCommands.cpp).
  void screen(const Line& line);
  void load(const Line& line);
  void scene(const Line& line);
  void frames(const Line& line);
  void advance(const Line& line);
  void tap(const Line& line);
  void press(const Line& line);
  void move(const Line& line);
  void release(const Line& line);
  void tapWorld(const Line& line);
  void tapType(const Line& line);
  void click(const Line& line);
  void toggle(const Line& line);
  void key(const Line& line);
  void get(const Line& line);
  void set(const Line& line);
  void call(const Line& line);
  void count(const Line& line);
  void ui(const Line& line);
  void pref(const Line& line);
  void setPref(const Line& line);
  void screenshot(const Line& line);
  void echo(const Line& line);
  void help(const Line& line);
  void quit(const Line& line);

  void runFrames(long long count);
  void tapWorldPoint(float x, float y, float z);
  // The widget at the path, or a script error when it is missing, hidden or not interactable.
  template <class Widget>
  Widget& usableWidget(std::string_view path, const char* kind) const;
  // Registry look-ups, with one error text whichever command asks.
  static const ComponentType& knownType(std::string_view name);
  static const FieldInfo& knownField(const ComponentType& type, std::string_view name);
  static const MethodInfo& knownMethod(const ComponentType& type, std::string_view name);
  Component& firstActive(const ComponentType& type) const;
  // Components of the type on active objects, in tree order.
  std::vector<Component*> activeOfType(const ComponentType& type) const;
  GameObject* objectAtPath(std::string_view path) const;

  Engine& engine_;
  SceneManager& scenes_;
  ScriptedInput& input_;
  std::ostream& output_;
  Limits limits_;
  Display display_;
  std::vector<AddedCommand> added_;
  int lineNumber_ = 0;
  bool failed_ = false;
  bool quit_ = false;
  bool inputOnly_ = false;
};

}  // namespace bh
