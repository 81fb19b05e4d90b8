/*
 * Turns JSON into checked field values and formats vectors and colors as text. Each reader tests
 * the JSON type, and the range where one applies, before it converts, and bad input leaves by a
 * DecodeFailure instead of a default value. Vectors and colors go through the same component
 * reader as single floats, so one range rule covers them. Object references are only checked here
 * and stay paths, to be resolved when an object is created.
 */
#include "platform/assets/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/assets/Quoted.h"

namespace bh {
namespace {

std::string describe(const nlohmann::json& value) { return std::string(value.type_name()) + " " + jsonPrefix(value); }

// Doubles beyond the float range have no float value (converting them is undefined).
float readComponent(const nlohmann::json& value) {
  if (!value.is_number()) decodeFailure("a number", value);
  const double number = value.get<double>();
  // Written as a negated <= so that NaN is refused too: any comparison with NaN is false, and a
  // plain > test would let it through.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) decodeFailure("a number in the float range", value);
  return static_cast<float>(number);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The empty pointer means the value itself. List decoding puts the index in front as the failure
// passes up, so a bad third element is reported at "/2".
void decodeFailure(const std::string& expected, const nlohmann::json& value) {
  throw DecodeFailure("", "expected " + expected + ", got " + describe(value));
}

std::int32_t FieldCodec<std::int32_t>::read(const nlohmann::json& value) {
  // Unsigned first: it also counts as an integer, and read as signed 2^64 - 1 would wrap to -1.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    const auto whole = value.get<std::int64_t>();
    if (whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(whole);
  }
  // Reached by integers out of range, such as 2147483648, and by floats, so 3.0 is refused
  // although it is whole.
  decodeFailure("a 32-bit integer", value);
}

float FieldCodec<float>::read(const nlohmann::json& value) { return readComponent(value); }

bool FieldCodec<bool>::read(const nlohmann::json& value) {
  if (!value.is_boolean()) decodeFailure("true or false", value);
  return value.get<bool>();
}

Assign<std::string> FieldCodec<std::string>::decode(const nlohmann::json& value, DecodeContext&) {
  if (!value.is_string()) decodeFailure("a string", value);
  return assignValue(value.get<std::string>());
}

Vector2 FieldCodec<Vector2>::read(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) decodeFailure("[x, y]", value);
  return {readComponent(value[0]), readComponent(value[1])};
}

std::string FieldCodec<Vector2>::text(const Vector2& value) {
  return "(" + formatFloat(value.x) + ", " + formatFloat(value.y) + ")";
}

Vector3 FieldCodec<Vector3>::read(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3) decodeFailure("[x, y, z]", value);
  return {readComponent(value[0]), readComponent(value[1]), readComponent(value[2])};
}

std::string FieldCodec<Vector3>::text(const Vector3& value) {
  return "(" + formatFloat(value.x) + ", " + formatFloat(value.y) + ", " + formatFloat(value.z) + ")";
}

Color FieldCodec<Color>::read(const nlohmann::json& value) {
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    return {readComponent(value[0]), readComponent(value[1]), readComponent(value[2]),
            value.size() == 4 ? readComponent(value[3]) : 1.0f};
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Only these lengths leave whole digit pairs after the '#', which keeps text[i + 1] inside the
    // string and channel below 4.
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      // Alpha keeps this 1 when the text has only six digits.
      float channels[4] = {1, 1, 1, 1};
      bool valid = true;
      for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) valid = false;
        // "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and 0. A bad digit's -1 may spoil the
        // sum, but valid is then false and the channels are dropped.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
      }
      if (valid) return {channels[0], channels[1], channels[2], channels[3]};
    }
  }
  decodeFailure("[r, g, b, a] or \"#rrggbbaa\"", value);
}

std::string FieldCodec<Color>::text(const Color& value) {
  return "RGBA(" + formatFloat(value.r) + ", " + formatFloat(value.g) + ", " + formatFloat(value.b) + ", " +
         formatFloat(value.a) + ")";
}

std::string readObjectPath(const nlohmann::json& value, DecodeContext& context) {
  if (value.is_null()) return "";
  if (!value.is_string()) decodeFailure("an object path or null", value);
  std::string path = value.get<std::string>();
  // An empty path counts as no object, like null. Without an objectExists callback, every other
  // path is refused.
  if (!path.empty() && (!context.objectExists || !context.objectExists(path)))
    throw DecodeFailure("", "no object at path " + quote(path) + " in this file");
  return path;
}

}  // namespace bh
