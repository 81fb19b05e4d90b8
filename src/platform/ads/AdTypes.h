#pragma once
// The values that pass between the game and an ad SDK: requests, errors, paid values, rewards,
// banner sizes and positions. Shaped like a mobile ad SDK's, so a vendor's SDK fits behind them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace bh::ads {

// What a request could carry (keywords, extras); the game always sends an empty one.
struct AdRequest {};

// A failed load, a failed opening or a consent-form failure. The game logs its text form.
struct AdError {
  int code = 0;
  std::string message;
  const std::string& text() const { return message; }
};

// Callbacks receive "an error or none"; a missing error renders as empty text.
inline std::string errorText(const std::optional<AdError>& error) { return error ? error->text() : std::string(); }

// What an impression earned: micros of the currency.
struct AdValue {
  std::int64_t value = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// The banner positions, numbered as the SDK numbers them.
enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// Density-independent pixels; the standard banner is 320 × 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize banner() { return {320, 50}; }
};

// Handed to the initialisation callback: each adapter's state by name.
struct InitializationStatus {
  std::map<std::string, std::string> adapters;
};

}  // namespace bh::ads
