#pragma once
// Rich-text colour tags: "<color=#rrggbbaa>…</color>" (or #rrggbb) colours what it encloses; tags
// nest. A tag that does not parse, an opening tag never closed and a closing tag never opened are
// shown as typed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bh::ui {

struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The text split into runs of one colour each, in order; `base` colours what no tag encloses.
// Adjacent runs of the same colour are merged; empty runs are dropped.
std::vector<TextRun> parseRichText(std::string_view text, Color base);

}  // namespace bh::ui
