#pragma once
// The prefs.json format: {"int": {key: whole number}, "float": {key: number or "NaN", "Infinity", "-Infinity"}}.
// Reading is lenient per entry: one bad value costs that value, not the store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

struct PreferenceValues {
  std::map<std::string, std::int32_t, std::less<>> ints;
  std::map<std::string, float, std::less<>> floats;
};

// The same keys and values, a NaN matching a NaN (a stored NaN reads back as NaN, never equal to it).
bool sameValues(const PreferenceValues& left, const PreferenceValues& right);

struct PreferenceReading {
  std::optional<PreferenceValues> values;  // nullopt when the text is no store at all (not a JSON object)
  std::vector<std::string> dropped;        // each refused entry, named with its reason: int "Coins" (not an integer)
};

PreferenceReading readPreferences(std::string_view text);
std::string writePreferences(const PreferenceValues& values);

}  // namespace bh
