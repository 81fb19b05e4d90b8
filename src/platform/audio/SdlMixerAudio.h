#pragma once
// The sound device through SDL_mixer. Only app/ opens it; everything else sees an AudioBackend.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace bh {

// Opens the default device (SDL_AUDIODRIVER picks the driver; "dummy" works without a sound
// card). Null, with a warning in the log, when no device can be opened; the app then goes on
// with the recording twin, silent.
std::unique_ptr<AudioBackend> openSdlMixerAudio();

}  // namespace bh
