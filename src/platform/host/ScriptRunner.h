#pragma once
// Runs automation scripts against a headless engine: one command per line, '#' starts a comment.
// Results are printed to the output; bad lines print "[error] script line N: …" and make the run
// end with exit code 2.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace bh {

class Engine;
class SceneManager;
class ScriptedInput;
class Component;
class GameObject;

class ScriptRunner {
public:
  ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output);

  // 0 when every line was good, 2 otherwise.
  int run(std::istream& script);
  // False once the script asked to quit.
  bool runLine(const std::string& line, int lineNumber);
  bool failed() const { return failed_; }

  static constexpr float frameTime = 1.0f / 60.0f;

private:
  using Words = std::vector<std::string>;
  void dispatch(const std::string& command, const Words& words, const std::string& line);
  void print(const std::string& text);
  void runFrames(long long count);
  void advance(double seconds);
  void tapWorld(float x, float y, float z);
  void tapType(const std::string& type);
  void click(const std::string& path);
  void toggle(const std::string& path, const std::string& state);
  void getField(const std::string& target);
  void setField(const std::string& target, const std::string& value);
  void callMethod(const std::string& target, const Words& words);
  void count(const std::string& type);
  void describeUi(const std::string& path);
  void pref(const std::string& kind, const std::string& key);
  void setPref(const std::string& kind, const std::string& key, const std::string& value);

  // The widget at the path, or a script error when it is missing, hidden or not interactable.
  template <class Widget>
  Widget& usableWidget(const std::string& path, const char* kind) const;
  Component* firstActive(const std::string& type) const;
  GameObject* objectAtPath(const std::string& path) const;

  Engine& engine_;
  SceneManager& scenes_;
  ScriptedInput& input_;
  std::ostream& output_;
  int lineNumber_ = 0;
  bool failed_ = false;
};

}  // namespace bh
