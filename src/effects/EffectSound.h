#pragma once
// One clip of an effect's list, chosen uniformly, played once at a point; nothing for an empty list.
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace bh::effects {

void playOneOf(const std::vector<Asset<AudioClip>>& sounds, const Vector3& position);

}  // namespace bh::effects
