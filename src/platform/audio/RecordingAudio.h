#pragma once
// The headless twin of the sound device: plays nothing, records every request, and keeps each
// voice "playing" for the clip's length at its pitch, in game time.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"

namespace bh {

class RecordingAudio final : public AudioBackend {
public:
  struct Play {
    VoiceId voice = 0;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    double time = 0;
    double end = 0;  // game time the voice finishes, or when it was stopped
  };

  VoiceId play(const PlayRequest& request) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) const override;
  void update(double time) override { now_ = time; }

  const std::vector<Play>& plays() const { return plays_; }
  // The voices sounding at the current game time.
  int playingCount() const;
  void clear() { plays_.clear(); }

private:
  const Play* find(VoiceId voice) const;
  std::vector<Play> plays_;
  VoiceId next_ = 1;
  double now_ = 0;
};

}  // namespace bh
