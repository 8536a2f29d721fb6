/*
 * Sends clip names out through the root context, so a caller needs no context of its own, and
 * converts volume settings to decibels.
 */
#include "game/core/audio/play_sound.h"

#include <cmath>

#include "engine/ioc/context.h"
#include "game/core/events/events.h"

namespace game {

void PlaySound(std::string_view clip) { engine::Context::Root()->Dispatch(AudioEvent::Play, clip); }

float LinearToDecibel(float linear) {
  constexpr float kAudible = 0.05f;
  constexpr float kSilence = -144;
  // 1 gives 0 and 0.5 about -6, while 0.05 and below drop to -144, which also keeps zero away from
  // the logarithm.
  return linear > kAudible ? 20 * std::log10(linear) : kSilence;
}

}  // namespace game
