/*
 * Records input as a list of changes and plays such a list back. RecordingInput adds an entry only
 * when the input or screen size differs from the frame before; ReplayInput holds the last entry's
 * input until the next entry's frame comes. Both count one frame per poll, so each must be polled
 * exactly once a frame.
 */
#include "app/RecordingInput.h"

#include "platform/core/Screen.h"

namespace bh::app {

RawInput RecordingInput::poll() {
  RawInput input = source_->poll();
  const ScreenSize screen{Screen::width(), Screen::height()};
  const bool resized = screen != screen_;
  if (resized || !sameInput(input, last_)) {
    RecordedFrame entry{frame_, std::nullopt, input};
    if (resized) entry.screen = screen;
    frames_.push_back(std::move(entry));
    last_ = input;
  }
  screen_ = screen;
  ++frame_;
  return input;
}

ReplayInput::ReplayInput(std::vector<RecordedFrame> frames, ScreenSize screen) : frames_(std::move(frames)) {
  Screen::setSize(screen.width, screen.height);
}

RawInput ReplayInput::poll() {
  // Entries must be in ascending frame order, as the match is exact. With entries at 0 and 5,
  // polls 1 to 4 repeat entry 0.
  if (next_ < frames_.size() && frames_[next_].frame == frame_) {
    const RecordedFrame& entry = frames_[next_++];
    if (entry.screen) Screen::setSize(entry.screen->width, entry.screen->height);
    current_ = entry.input;
  }
  ++frame_;
  return current_;
}

}  // namespace bh::app
