#pragma once
// The two ends of a recording at the input step: a source that passes another source's input on and
// keeps each frame where it changed, and a source that gives a record's input back frame by frame.
// Both sit where the backend sat, so the game, the ad overlays and the interface see exactly what
// they saw; the screen size travels with the input, as it matters to every press.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Record.h"
#include "platform/input/Input.h"

namespace bh::app {

class RecordingInput final : public InputSource {
public:
  // `screen`: the size before the first frame, which the record holds apart.
  RecordingInput(std::unique_ptr<InputSource> source, ScreenSize screen)
      : source_(std::move(source)), screen_(screen) {}
  RawInput poll() override;

  InputSource& source() { return *source_; }
  std::int64_t frames() const { return frame_; }
  std::vector<RecordedFrame> take() { return std::move(frames_); }

private:
  std::unique_ptr<InputSource> source_;
  std::vector<RecordedFrame> frames_;
  RawInput last_;
  ScreenSize screen_;
  std::int64_t frame_ = 0;
};

class ReplayInput final : public InputSource {
public:
  ReplayInput(std::vector<RecordedFrame> frames, ScreenSize screen);
  // Sets the screen size of the frame, then hands out its input.
  RawInput poll() override;

private:
  std::vector<RecordedFrame> frames_;
  std::size_t next_ = 0;
  RawInput current_;
  std::int64_t frame_ = 0;
};

}  // namespace bh::app
