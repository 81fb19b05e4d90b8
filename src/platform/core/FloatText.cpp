/*
 * Formats floats without regard to locale, settling NaN and infinities before any digits are
 * written.
 */
#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>

namespace bh {

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so result.ptr bounds the text.
  return std::string(buffer, result.ptr);
}

}  // namespace bh
