#include "platform/host/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/assets/Quoted.h"
#include "platform/host/ScriptLine.h"

namespace bh {
namespace {

template <class Number>
bool parses(std::string_view word, Number& value) {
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
  if (end != word.data() + word.size() || (error != std::errc() && error != std::errc::result_out_of_range))
    refuse("a number", word);
  if (error != std::errc() || !std::isfinite(value)) refuse("a finite number", word);
  return value;
}

long long readCount(std::string_view word, const char* what) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) refuse(what, word);
  long long value = 0;
  return parses(word, value) ? value : std::numeric_limits<long long>::max();
}

nlohmann::json readValue(std::string_view text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::string(text);
  return value;  // moved: a copy would recurse as deep as the value nests
}

Argument readArgument(std::string_view text) {
  const nlohmann::json value = readValue(text);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      refuse("a 32-bit integer", text);
    return static_cast<std::int32_t>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer()) {
    const std::int64_t whole = value.get<std::int64_t>();
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
      refuse("a 32-bit integer", text);
    return static_cast<std::int32_t>(whole);
  }
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) refuse("a number in the float range", text);
    return static_cast<float>(number);
  }
  if (value.is_string()) return value.get<std::string>();
  return std::string(text);
}

std::pair<std::string_view, std::string_view> splitTarget(std::string_view target) {
  const std::size_t dot = target.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) refuse("TYPE.NAME", target);
  return {target.substr(0, dot), target.substr(dot + 1)};
}

}  // namespace bh
