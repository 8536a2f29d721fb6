#pragma once

#include "drive/driver.h"

namespace drive {

/// Starts the level as the squad screen would, and returns once it has loaded. The player first gets the experience of
/// the levels before it; the squad is then the troopers with these keys, or else as many as the level takes.
/// Throws StepError.
void StartLevel(Driver& driver, int id, const std::vector<std::string>& squad = {});

}  // namespace drive
