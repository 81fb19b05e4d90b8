#pragma once
// Every key the game keeps in the preference store, spelled exactly as stored (note the lower-case
// "upgradeCost"; "UpgradeLevel" is the one float). Numbered keys append the number in decimal.
#include <cstdint>
#include <string>

namespace bh::flow::keys {

inline constexpr const char* coins = "Coins";
inline constexpr const char* currentLevel = "CurrentLevel";
inline constexpr const char* userRatedGame = "UserRatedGame";
inline constexpr const char* vibration = "Vibration";
inline constexpr const char* sounds = "Sounds";
inline constexpr const char* adsCounter = "AdsCounter";
inline constexpr const char* upgradeLevel = "UpgradeLevel";
inline constexpr const char* upgradeCost = "upgradeCost";
inline constexpr const char* currentItemIndex = "CurrentItemIndex";
inline constexpr const char* playRandomLevel = "PlayRandomLevel";
inline constexpr const char* lastRandomLevel = "LastRandomLevel";

inline std::string levelUnlocked(std::int32_t level) { return "LevelUnlocked_" + std::to_string(level); }
inline std::string itemOwned(std::int32_t index) { return "ItemOwned_" + std::to_string(index); }

}  // namespace bh::flow::keys
