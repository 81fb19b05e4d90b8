/*
 * Sends each log line through one spdlog logger to two sinks, the registered listeners and a
 * coloured stderr console. The free functions reach both through a single state object built on
 * first use. The sinks are also held outside the logger, so listeners can be changed and the
 * console muted while it runs.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace bh::log {
namespace {

// Routes spdlog's records to our listeners; spdlog's own mutex keeps them in order.
class ListenerSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
  int add(Listener listener) {
    // The same mutex that base_sink holds while it calls sink_it_. It is not recursive, so a
    // listener must not log, add or remove listeners from within its call.
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  void remove(int id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
  }

protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    // Critical records also count as errors, and anything below a warning as info.
    const Level level = message.level >= spdlog::level::err    ? Level::Error
                        : message.level == spdlog::level::warn ? Level::Warning
                                                               : Level::Info;
    // A view into the record, valid only during the call; a listener that keeps the text must copy
    // it.
    const std::string_view text(message.payload.data(), message.payload.size());
    // Ids only grow and the map is sorted by them, so listeners are called in the order they were
    // added.
    for (auto& [id, listener] : listeners_) listener(level, text);
  }
  void flush_() override {}

private:
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

struct LogState {
  std::shared_ptr<ListenerSink> listeners = std::make_shared<ListenerSink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    console->set_pattern("[%l] %v");
    logger = std::make_shared<spdlog::logger>("brimhollow", spdlog::sinks_init_list{listeners, console});
    logger->set_level(spdlog::level::info);
  }
};

LogState& state() {
  static LogState instance;
  return instance;
}

spdlog::level::level_enum toSpdlog(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

// The text is passed as an argument, not as the format, so braces in a line are printed as they
// are.
void write(Level level, std::string_view text) { state().logger->log(toSpdlog(level), "{}", text); }
void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

std::string_view levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

int addListener(Listener listener) { return state().listeners->add(std::move(listener)); }
void removeListener(int id) { state().listeners->remove(id); }

void setConsoleEnabled(bool enabled) {
  // Changes the level of the console sink alone, so listeners go on receiving every line.
  state().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace bh::log
