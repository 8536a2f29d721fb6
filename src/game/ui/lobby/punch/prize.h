#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/sprite.h"
#include "game/core/prelude.h"

// What the lobby screen, the punch screen and the reward panel all say of the punch machine.

namespace game {

struct DailyRewardVo;

/// The amount with its currency's sign, or an item's key.
std::string PrizeText(const DailyRewardVo& prize);
/// The picture of its product or item. A prize without one looks like a gift.
Sprite PrizePicture(const DailyRewardVo& prize);

inline constexpr std::int64_t kMillisecondsPerSecond = 1000;

/// The milliseconds that a clock shows until the next free punch, which is due once that is less than a second.
/// `time` is the last one, in milliseconds since 1970 UTC, and `duration` the seconds between two.
std::int64_t PunchWait(std::int64_t time, int duration);

}  // namespace game
