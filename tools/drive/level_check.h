#pragma once

#include "drive/driver.h"

namespace drive {

/// Loads a level and lists how it breaks the rules without which it cannot be won, or not fully, each after the
/// level's file. The level is left with time stopped and every gate open. Throws StepError when it does not load.
std::vector<std::string> CheckLevel(Driver& driver, int id);

}  // namespace drive
