/*
 * Counts a text upwards: nextCount() sets the pace for both countSteps() and countText(), so the
 * two give the same numbers, and shownNumber() reads a shown text back as a starting point.
 */
#include "flow/CountingText.h"

#include <charconv>

#include "platform/ui/Text.h"

namespace bh::flow {

namespace {

// A tenth of what is left, plus one: at least 1, and never past the end.
std::int32_t nextCount(std::int32_t start, std::int32_t end) { return start + (end - start) / 10 + 1; }

}  // namespace

std::vector<std::int32_t> countSteps(std::int32_t start, std::int32_t end) {
  std::vector<std::int32_t> steps;
  // From 0 to 25 the steps are 3, 6, 8, 10, 12, 14, 16, then one by one to 25.
  for (; start < end; start = nextCount(start, end)) steps.push_back(nextCount(start, end));
  return steps;
}

std::int32_t shownNumber(const std::string& text, const std::string& prefix) {
  std::string_view digits = text;
  if (digits.starts_with(prefix)) digits.remove_prefix(prefix.size());
  // std::from_chars accepts no plus sign; when it fails, number stays 0.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  std::int32_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

Routine countText(Ref<ui::Text> text, std::int32_t start, std::int32_t end, CountStyle style) {
  while (start < end) {
    start = nextCount(start, end);
    text->text = style.prefix + std::to_string(start);
    if (style.onStep) style.onStep();
    co_await seconds(0.05f);
  }
  // This is the jump for a count with no steps.
  text->text = style.prefix + std::to_string(end);
  co_await nextFrame();
}

}  // namespace bh::flow
