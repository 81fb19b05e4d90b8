#pragma once
// The coin counts of the game screen: a text counting up to a number in steps that shrink as it
// nears it (each adds a tenth of what is left, plus one), one step every 0.05 s. Never counts down:
// a text at or above its target jumps there at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bh::ui {
class Text;
}

namespace bh::flow {

// What a count shows for a number, and what it does at each step (a coin sound).
struct CountStyle {
  std::string prefix;
  std::function<void()> onStep;
};

// The numbers a count from `start` to `end` shows, in order (empty when nothing counts up).
std::vector<std::int32_t> countSteps(std::int32_t start, std::int32_t end);

// The number a count's text shows: decimal, after the style's prefix ("+25"). 0 when it holds none.
std::int32_t shownNumber(const std::string& text, const std::string& prefix);

Routine countText(Ref<ui::Text> text, std::int32_t start, std::int32_t end, CountStyle style);

}  // namespace bh::flow
