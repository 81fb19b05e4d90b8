/*
 * Opens a script for reading after checking what kind of file its path names, and prints engine
 * log lines to stdout while a LogToStdout object lives.
 */
#include "app/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/core/Log.h"

namespace bh::app {

std::unique_ptr<std::istream> openScript(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    log::error("Cannot open the script " + path + ": no such file");
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(status)) {
    log::error("Cannot open the script " + path + ": not a regular file");
    return nullptr;
  }
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) {
    log::error("Cannot open the script " + path);
    return nullptr;
  }
  return file;
}

LogToStdout::LogToStdout() {
  // The log's own console output is turned off so that lines do not appear twice.
  log::setConsoleEnabled(false);
  listener_ = log::addListener([](log::Level level, std::string_view text) {
    // Flushed line by line, so a reader on a pipe sees each line as it is logged.
    std::cout << '[' << log::levelName(level) << "] " << text << '\n' << std::flush;
  });
}

LogToStdout::~LogToStdout() { log::removeListener(listener_); }

}  // namespace bh::app
