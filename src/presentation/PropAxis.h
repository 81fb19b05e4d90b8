#pragma once
// The axis names that rotating and swinging props take: "x", "y" or "z", lower case only.
#include <optional>
#include <string>

namespace bh::presentation {

// 0, 1 or 2 for "x", "y", "z"; nothing for any other text, which the prop reports every frame.
inline std::optional<int> propAxis(const std::string& axis) {
  if (axis == "x") return 0;
  if (axis == "y") return 1;
  if (axis == "z") return 2;
  return std::nullopt;
}

inline constexpr const char* badAxisLine = "Axis must be lowercase: x,y,z";

}  // namespace bh::presentation
