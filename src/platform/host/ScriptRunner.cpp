/*
 * Turns script text into calls on command handlers. run reads lines of bounded length, runLine
 * splits each into words, and dispatch looks the first word up among the built-in entries and then
 * among the added commands. A bad line travels as an exception up to runLine, which logs it under
 * its line number and lets the script go on. failed_ decides the exit code at the end, and quit_
 * stops the loop after the line that set it.
 */
#include "platform/host/ScriptRunner.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/Quoted.h"
#include "platform/core/Log.h"
#include "platform/host/ScriptLine.h"

namespace bh {
namespace {

// '\r' counts as a blank, so a script with CRLF line ends reads the same as one with plain '\n'.
// '\n' itself is absent because readLine has already removed it.
constexpr std::string_view blanks = " \t\r\v\f";

// End means not a single byte was left. A last line without '\n' still comes back as Line or
// TooLong, and End follows on the next call.
enum class Read { Line, TooLong, End };

// One line without its '\n', keeping at most `limit` bytes; a longer line is read to its end and
// dropped, so an input without line breaks cannot grow without bound.
Read readLine(std::istream& input, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf* buffer = input.rdbuf();
  bool any = false, tooLong = false;
  // The result stays an int until it has been compared with eof, so a byte of 0xFF in the script
  // is not taken for the end.
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    any = true;
    if (c == '\n') return tooLong ? Read::TooLong : Read::Line;
    // With a limit of 4, "abcd" passes and the fifth byte of "abcde" marks the line too long. The
    // '\n' is not counted.
    if (line.size() < limit) line.push_back(static_cast<char>(c));
    else tooLong = true;
  }
  // Reading through the buffer bypasses the stream's own state, so the end has to be recorded by
  // hand.
  input.setstate(std::ios::eofbit);
  return !any ? Read::End : tooLong ? Read::TooLong : Read::Line;
}

}  // namespace

ScriptRunner::Line::Line(std::string_view text) {
  std::size_t at = text.find_first_not_of(blanks);
  while (at != std::string_view::npos) {
    // Only a '#' that starts a word opens a comment: "a#b" stays one word.
    if (text[at] == '#') break;
    // The last word has no blank after it, so the search gives npos and min turns that into the
    // text's length. The next search then starts at the end and finishes the loop.
    const std::size_t end = std::min(text.find_first_of(blanks, at), text.size());
    words_.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(blanks, end);
  }
  // The words point into text, so subtracting pointers gives an offset. For "tap 1  # x" the last
  // word starts at 4 and is 1 long, so text_ is the first 5 characters, "tap 1".
  text_ = text.substr(0, words_.empty() ? 0 : words_.back().data() + words_.back().size() - text.data());
}

std::string_view ScriptRunner::Line::textFrom(std::size_t index) const {
  // words_[0] is the command, hence the shift by one. An index past the last argument gives an
  // empty view instead of reading beyond words_.
  if (index + 1 >= words_.size()) return {};
  return text_.substr(static_cast<std::size_t>(words_[index + 1].data() - text_.data()));
}

ScriptRunner::ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output)
    : ScriptRunner(engine, scenes, input, output, Limits{}) {}

ScriptRunner::ScriptRunner(Engine& engine, SceneManager& scenes, ScriptedInput& input, std::ostream& output,
                           Limits limits)
    : engine_(engine), scenes_(scenes), input_(input), output_(output), limits_(limits) {}

// Blank, comment and overlong lines are numbered too, so the number in a message matches the line
// in the script.
int ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  for (Read read = readLine(script, line, limits_.lineLength); read != Read::End;
       read = readLine(script, line, limits_.lineLength)) {
    ++number;
    if (read == Read::TooLong) {
      // runLine normally sets lineNumber_, but it is skipped here and fail prints that number.
      lineNumber_ = number;
      fail("a line is at most " + std::to_string(limits_.lineLength) + " bytes long");
    } else if (!runLine(line, number)) {
      break;
    }
  }
  output_.flush();
  // Quitting does not clear an earlier failure: a script that fails on one line and then quits
  // still returns 2.
  return failed_ ? 2 : 0;
}

bool ScriptRunner::runLine(std::string_view text, int lineNumber) {
  lineNumber_ = lineNumber;
  const Line line(text);
  if (line.empty()) return true;
  // Nothing a line does may end the host: game code and the engine can throw anything.
  try {
    // ScriptError derives from std::exception, so its handler has to come first. Otherwise a plain
    // usage mistake would be reported with the "failed: " prefix meant for unexpected errors.
    dispatch(line);
  } catch (const ScriptError& error) {
    fail(error.what());
  } catch (const std::exception& error) {
    fail(std::string("failed: ") + error.what());
  } catch (...) {
    fail("failed with an exception that is not a std::exception");
  }
  return !quit_;
}

void ScriptRunner::fail(const std::string& message) {
  failed_ = true;
  log::error("script line " + std::to_string(lineNumber_) + ": " + message);
}

// Flushed per result, so a process reading the output sees it at once and not when a buffer fills.
void ScriptRunner::print(const std::string& text) { output_ << text << '\n' << std::flush; }

namespace {

std::string usageOf(std::string_view name, std::string_view arguments) {
  std::string usage = "usage: " + std::string(name);
  if (!arguments.empty()) usage += " " + std::string(arguments);
  return usage;
}

}  // namespace

// Checks built-in and added names alike. dispatch stops at the first match, so a second command
// with the same name could never be reached.
void ScriptRunner::addCommand(AddedCommand command) {
  for (const ScriptCommand& taken : commands())
    if (taken.name == command.name) throw std::logic_error("the script command " + command.name + " exists already");
  added_.push_back(std::move(command));
}

void ScriptRunner::dispatch(const Line& line) {
  const auto& entries = table();
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& candidate) { return candidate.command.name == line.command(); });
  if (entry != entries.end()) {
    // Handlers rely on this check: they may read arguments up to the entry's fewest without
    // testing the count. It also comes before the input-only check, so a wrong count reports the
    // usage in either mode.
    if (line.argumentCount() < entry->fewest || line.argumentCount() > entry->most)
      throw ScriptError(usageOf(entry->command.name, entry->command.arguments));
    if (inputOnly_ && reachesPastInput(entry->command.name))
      throw ScriptError(std::string(entry->command.name) +
                        " changes the game past its input, which a recording cannot hold (tap, press and key can)");
    (this->*entry->handler)(line);
    return;
  }
  auto added = std::find_if(added_.begin(), added_.end(),
                            [&](const AddedCommand& candidate) { return candidate.name == line.command(); });
  if (added == added_.end()) throw ScriptError("unknown command " + quote(line.command()) + " (help lists them)");
  if (line.argumentCount() < added->fewest || line.argumentCount() > added->most)
    throw ScriptError(usageOf(added->name, added->arguments));
  // These are views into the line's text, so an added command must copy a word it wants to keep
  // after run returns.
  std::vector<std::string_view> arguments;
  for (std::size_t index = 0; index < line.argumentCount(); ++index) arguments.push_back(line.argument(index));
  added->run(arguments);
}

bool ScriptRunner::reachesPastInput(std::string_view command) {
  // These names must match the table's spelling. A new built-in command that changes the game
  // directly belongs here too, or input-only mode will let it run.
  for (std::string_view name : {"load", "set", "call", "click", "toggle", "setpref"})
    if (command == name) return true;
  return false;
}

std::vector<ScriptCommand> ScriptRunner::commands() const {
  std::vector<ScriptCommand> all;
  for (const Entry& entry : table()) all.push_back(entry.command);
  // The entries view the strings inside added_. A later addCommand may reallocate that vector, so
  // a returned list should not be kept across one.
  for (const AddedCommand& command : added_) all.push_back({command.name, command.arguments, command.summary});
  return all;
}

std::string ScriptRunner::commandList() const {
  const std::vector<ScriptCommand> all = commands();
  std::size_t width = 0;
  // The 1 is the space between name and arguments. If "tap" with "X Y" were the longest, width
  // would be 7 and the summaries would start after 9 characters.
  for (const ScriptCommand& command : all) width = std::max(width, command.name.size() + 1 + command.arguments.size());
  std::string list;
  for (const ScriptCommand& command : all) {
    std::string usage(command.name);
    if (!command.arguments.empty()) usage += " " + std::string(command.arguments);
    usage.resize(width + 2, ' ');
    list += usage + std::string(command.summary) + "\n";
  }
  return list;
}

}  // namespace bh
