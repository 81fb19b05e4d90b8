#pragma once
// The engine log. Game lines are exact texts, so the API takes a finished string; callers format.
#include <functional>
#include <string>
#include <string_view>

namespace bh::log {

enum class Level { Info, Warning, Error };

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

std::string_view levelName(Level level);

// A listener sees every line in order; the automation host prints through one, tests capture with one.
using Listener = std::function<void(Level, std::string_view)>;
int addListener(Listener listener);
void removeListener(int id);

// The default console output (stderr); the host turns it off and prints to stdout instead.
void setConsoleEnabled(bool enabled);

}  // namespace bh::log
