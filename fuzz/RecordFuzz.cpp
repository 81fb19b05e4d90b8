// Feeds arbitrary bytes to the replay record reader. It must refuse or accept without a crash, a
// refusal must be one line, and what it accepts must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/Record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = bh::app::readRecord(text);
  if (const auto* reason = std::get_if<std::string>(&read)) {
    if (reason->empty() || reason->find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const auto& record = std::get<bh::app::Record>(read);
  const auto again = bh::app::readRecord(bh::app::writeRecord(record));
  const auto* back = std::get_if<bh::app::Record>(&again);
  if (!back || back->frames.size() != record.frames.size() || back->end.frames != record.end.frames ||
      back->build != record.build || !bh::sameValues(back->prefs, record.prefs))
    std::abort();
  for (std::size_t i = 0; i < record.frames.size(); ++i)
    if (!bh::app::sameInput(back->frames[i].input, record.frames[i].input)) std::abort();
  return 0;
}
