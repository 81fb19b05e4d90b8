/*
 * Stores each request with its start and end in game time; whether a voice sounds is then only a
 * comparison of these with now_, which update() sets and play() may move forward.
 */
#include "platform/audio/RecordingAudio.h"

#include <cmath>
#include <limits>

namespace bh {

VoiceId RecordingAudio::play(const PlayRequest& request) {
  Play play;
  play.voice = next_++;
  play.clip = request.clip ? request.clip->name : std::string();
  play.volume = request.volume;
  play.pitch = request.pitch;
  play.pan = request.pan;
  play.loop = request.loop;
  play.time = request.time;
  now_ = std::max(now_, request.time);
  const double speed = std::fabs(request.pitch);
  const double length = request.clip ? request.clip->length() : 0.0;
  // Only the size of the pitch counts: a 2 second clip at pitch -0.5 ends 4 seconds after its
  // start. A loop or a pitch of 0 ends only through stop().
  play.end = request.loop || speed == 0 ? std::numeric_limits<double>::infinity() : request.time + length / speed;
  plays_.push_back(play);
  return play.voice;
}

const RecordingAudio::Play* RecordingAudio::find(VoiceId voice) const {
  for (auto& play : plays_)
    if (play.voice == voice) return &play;
  return nullptr;
}

void RecordingAudio::stop(VoiceId voice) {
  for (auto& play : plays_)
    if (play.voice == voice && play.end > now_) play.end = now_;
}

bool RecordingAudio::playing(VoiceId voice) const {
  const Play* play = find(voice);
  return play && play->time <= now_ && now_ < play->end;
}

int RecordingAudio::playingCount() const {
  int count = 0;
  for (auto& play : plays_)
    if (play.time <= now_ && now_ < play.end) ++count;
  return count;
}

}  // namespace bh
