#pragma once
// What a script run needs however it draws: its file, and the engine's lines on stdout.
#include <istream>
#include <memory>
#include <string>

namespace bh::app {

// The script file, or null with the reason logged. Only a regular file is opened: a FIFO would
// block the open until a writer comes, and a folder opens as an empty script.
std::unique_ptr<std::istream> openScript(const std::string& path);

// While it lives, every engine line goes to stdout in order with the host's own output.
class LogToStdout {
public:
  LogToStdout();
  ~LogToStdout();
  LogToStdout(const LogToStdout&) = delete;
  LogToStdout& operator=(const LogToStdout&) = delete;

private:
  int listener_;
};

}  // namespace bh::app
