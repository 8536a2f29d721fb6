#pragma once

#include "drive/driver.h"

namespace drive::bot {

/// Plays on from where the save stands until that level is won, by touch alone and through the lobby. It collects
/// achievements, picks the squad, and trains and arms it with what it has earned; it buys no coins and watches no ad
/// for a reward. Prints a line for each level played. Throws StepError when it cannot win one in a few tries.
void PlayCampaign(Driver& driver, int lastLevel);

}  // namespace drive::bot
