/*
 * Converts the words of a script line to typed values and throws ScriptError for those that do not
 * fit. The number readers need the whole word to be a number, while readValue and readArgument try
 * JSON first and fall back to the plain text.
 */
#include "platform/host/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Quoted.h"
#include "platform/host/ScriptLine.h"

namespace bh {
namespace {

template <class Number>
bool parses(std::string_view word, Number& value) {
  // from_chars stops at the first character that does not fit, so the end has to be compared as
  // well: "12px" would otherwise read as 12.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

[[noreturn]] void refuse(const std::string& expected, std::string_view word) {
  throw ScriptError("expected " + expected + ", got " + quote(word));
}

}  // namespace

int readInt(std::string_view word, const char* what) {
  std::int32_t value = 0;
  if (!parses(word, value)) refuse(what, word);
  return value;
}

float readFloat(std::string_view word) {
  float value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Spelling is judged before range, to give the right message. "1x" is not a number, "1e99" is
  // one but overflows a float, and "inf" parses and is refused by isfinite.
  if (end != word.data() + word.size() || (error != std::errc() && error != std::errc::result_out_of_range))
    refuse("a number", word);
  if (error != std::errc() || !std::isfinite(value)) refuse("a finite number", word);
  return value;
}

long long readCount(std::string_view word, const char* what) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) refuse(what, word);
  long long value = 0;
  // Only digits are left at this point, so overflow is the one way parsing can fail.
  return parses(word, value) ? value : std::numeric_limits<long long>::max();
}

nlohmann::json readValue(std::string_view text) {
  // With exceptions turned off, a parse failure gives a discarded value, so a bare word such as
  // hello becomes a string.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::string(text);
  return value;  // moved: a copy would recurse as deep as the value nests
}

Argument readArgument(std::string_view text) {
  const nlohmann::json value = readValue(text);
  if (value.is_boolean()) return value.get<bool>();
  // Numbers are read as a scene file reads them, so both refuse the same values.
  try {
    // is_number is true for integers too, so they are tested first: 5 becomes an integer and 5.0 a
    // float.
    if (value.is_number_integer()) return FieldCodec<std::int32_t>::read(value);
    if (value.is_number()) return FieldCodec<float>::read(value);
  } catch (const DecodeFailure&) {
    refuse(value.is_number_integer() ? "a 32-bit integer" : "a number in the float range", text);
  }
  // Quotes are the way to pass digits as text: "5" in quotes arrives as a string. Null, arrays and
  // objects fall through and are passed as typed.
  if (value.is_string()) return value.get<std::string>();
  return std::string(text);
}

std::pair<std::string_view, std::string_view> splitTarget(std::string_view target) {
  // The first dot splits, so "A.b.c" gives "A" and "b.c". An empty half is refused.
  const std::size_t dot = target.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) refuse("TYPE.NAME", target);
  return {target.substr(0, dot), target.substr(dot + 1)};
}

}  // namespace bh
