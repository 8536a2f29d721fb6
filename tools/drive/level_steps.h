#pragma once

#include "drive/driver.h"

namespace drive {

/// Starts the level as the squad screen would, and returns once it has loaded. The squad is the troopers with these
/// keys, or else as many as the level takes, trained and armed with what the earlier levels would have paid.
/// Throws StepError.
void StartLevel(Driver& driver, int id, const std::vector<std::string>& squad = {});

}  // namespace drive
