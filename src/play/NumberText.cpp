#include "play/NumberText.h"

#include <charconv>
#include <cstdlib>

namespace bh::play {

std::string groupedThousands(std::int32_t value) {
  // Widened first: the magnitude of the lowest int32 does not fit an int32.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string plainDecimal(float value) {
  char buffer[64];  // the longest fixed form of a float has 39 digits before the point
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace bh::play
