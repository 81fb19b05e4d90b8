#pragma once
// The runner's own parts, shared by its two source files: a line split into words and the command
// table's entries.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/host/ScriptRunner.h"

namespace bh {

// A line's words, up to the first word that starts with '#'. Views into the line's text.
class ScriptRunner::Line {
public:
  explicit Line(std::string_view text);
  bool empty() const { return words_.empty(); }
  std::string_view command() const { return words_.front(); }
  std::size_t argumentCount() const { return words_.size() - 1; }
  // The words after the command, from 0.
  std::string_view argument(std::size_t index) const { return words_[index + 1]; }
  // The text from argument `index` to the end of the line or its comment, spacing inside kept.
  std::string_view textFrom(std::size_t index) const;

private:
  std::string_view text_;  // up to the comment
  std::vector<std::string_view> words_;
};

struct ScriptRunner::Entry {
  ScriptCommand command;
  std::size_t fewest;  // arguments
  std::size_t most;
  void (ScriptRunner::*handler)(const Line&);
};

}  // namespace bh
