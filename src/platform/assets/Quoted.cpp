#include "platform/assets/Quoted.h"

namespace bh {

std::string shortened(std::string_view text) {
  if (text.size() <= quotedLength) return std::string(text);
  std::size_t end = quotedLength - 3;
  // Back up over UTF-8 continuation bytes, so a character is never split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

std::string quote(std::string_view text) { return "\"" + shortened(text) + "\""; }

}  // namespace bh
