#include "platform/assets/Quoted.h"

#include <nlohmann/json.hpp>

namespace bh {
namespace {

// The JSON text of a value; a string cut short may end inside a character, which is replaced.
std::string jsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends the start of the value's JSON text, stopping soon after `limit` bytes. Each level adds
// a character before it descends, so nesting deeper than the limit is never visited (a whole
// dump would recurse as deep as the value is nested).
void appendPrefix(const nlohmann::json& value, std::string& text, std::size_t limit) {
  if (text.size() >= limit) return;
  if (value.is_string()) {
    text += jsonText(value.get_ref<const std::string&>().substr(0, limit - text.size() + 1));
  } else if (value.is_array() || value.is_object()) {
    text += value.is_array() ? '[' : '{';
    for (auto entry = value.begin(); entry != value.end() && text.size() < limit; ++entry) {
      if (entry != value.begin()) text += ", ";
      if (value.is_object()) text += jsonText(entry.key().substr(0, limit)) + ": ";
      appendPrefix(*entry, text, limit);
    }
    text += value.is_array() ? ']' : '}';
  } else {
    text += value.dump();
  }
}

}  // namespace

std::string shortened(std::string_view text) {
  if (text.size() <= quotedLength) return std::string(text);
  std::size_t end = quotedLength - 3;
  // Back up over UTF-8 continuation bytes, so a character is never split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

std::string quote(std::string_view text) { return "\"" + shortened(text) + "\""; }

std::string jsonPrefix(const nlohmann::json& value) {
  std::string text;
  appendPrefix(value, text, quotedLength);
  return shortened(text);
}

}  // namespace bh
