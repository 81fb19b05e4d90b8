#include "platform/prefs/PreferenceFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace bh {
namespace {

using Json = nlohmann::json;

// Keys come from a file anyone may edit; quoting them keeps an error line one line.
std::string entryName(const std::string& section, const std::string& key) {
  return section + " " + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whole numbers only, and only those that fit: wrapping a too-large number would invent a value.
// Every 32-bit bound is exact as a double, so the range is checked there, before any narrowing.
std::optional<std::int32_t> readInt(const Json& value, std::string& why) {
  const double number = value.is_number() ? value.get<double>() : 0;
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    why = "beyond 32 bits";
  else if (!value.is_number_integer())  // 5.0 included: the file writes ints without a fraction
    why = "not an integer";
  else return static_cast<std::int32_t>(value.get<std::int64_t>());
  return std::nullopt;
}

// JSON has no NaN or infinity; they are kept as the strings "NaN", "Infinity" and "-Infinity".
std::optional<float> readFloat(const Json& value, std::string& why) {
  if (value.is_number()) {
    const float number = static_cast<float>(value.get<double>());
    if (std::isfinite(number)) return number;
    why = "beyond the float range";
    return std::nullopt;
  }
  if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (value == "Infinity") return std::numeric_limits<float>::infinity();
  if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
  why = "not a number";
  return std::nullopt;
}

Json writeFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

template <typename Number, typename Reader>
void readSection(const std::string& section, const Json& entries, std::map<std::string, Number, std::less<>>& into,
                 Reader reader, std::vector<std::string>& dropped) {
  for (auto& [key, value] : entries.items()) {
    std::string why;
    if (auto number = reader(value, why)) into[key] = *number;
    else dropped.push_back(entryName(section, key) + " (" + why + ")");
  }
}

}  // namespace

PreferenceReading readPreferences(std::string_view text) {
  const Json file = Json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return {};
  PreferenceReading reading{PreferenceValues{}, {}};
  for (auto& [section, entries] : file.items()) {
    if (section != "int" && section != "float") {
      reading.dropped.push_back(Json(section).dump(-1, ' ', false, Json::error_handler_t::replace) +
                                " (unknown section)");
    } else if (!entries.is_object()) {
      reading.dropped.push_back(section + " (not an object)");
    } else if (section == "int") {
      readSection(section, entries, reading.values->ints, readInt, reading.dropped);
    } else {
      readSection(section, entries, reading.values->floats, readFloat, reading.dropped);
    }
  }
  return reading;
}

std::string writePreferences(const PreferenceValues& values) {
  Json file = {{"int", Json::object()}, {"float", Json::object()}};
  for (auto& [key, value] : values.ints) file["int"][key] = value;
  for (auto& [key, value] : values.floats) file["float"][key] = writeFloat(value);
  return file.dump(2) + "\n";
}

bool sameValues(const PreferenceValues& left, const PreferenceValues& right) {
  if (left.ints != right.ints || left.floats.size() != right.floats.size()) return false;
  for (auto& [key, value] : left.floats) {
    auto found = right.floats.find(key);
    if (found == right.floats.end()) return false;
    if (!(found->second == value || (std::isnan(found->second) && std::isnan(value)))) return false;
  }
  return true;
}

}  // namespace bh
