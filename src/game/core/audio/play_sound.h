#pragma once

#include <string_view>

#include "game/core/names/names.h"

namespace game {

/// Dispatches AudioEvent::Play, as in `PlaySound(AudioClipKey::Button)`.
void PlaySound(std::string_view clip);

/// What the mixer takes for a volume setting between 0 and 1.
float LinearToDecibel(float linear);

// The mixer's exposed volumes, and the group that a level's sounds belong to.
inline constexpr auto kMusicVolume = "MusicVol";
inline constexpr auto kEffectsVolume = "SfxVol";
inline constexpr auto kEffectsGroup = "SoundEffects";

}  // namespace game
