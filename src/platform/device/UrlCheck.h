#pragma once
// Which links the game may hand to the desktop's opener. A link arrives from game data, so the
// check is strict: a known scheme, "//" and something after it, and only the characters a URL
// may carry unescaped (no spaces, control characters, quotes, backticks or angle brackets).
#include <optional>
#include <string>
#include <string_view>

namespace bh {

// Why `url` may not be opened, or nothing when it may.
std::optional<std::string> urlRefusal(std::string_view url);

// `text` with control and non-ASCII bytes written as \xNN, so one log line stays one line.
std::string printable(std::string_view text);

}  // namespace bh
