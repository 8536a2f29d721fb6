#pragma once

#include "drive/driver.h"

namespace drive {

enum class Outfit {
  Earned,  ///< Trained and armed with what the earlier levels would have paid.
  AsSaved,
};

/// Starts the level as the squad screen would, and returns once it has loaded. The squad is the troopers with these
/// keys, or else as many as the level takes. Throws StepError.
void StartLevel(Driver& driver, int id, const std::vector<std::string>& squad = {}, Outfit outfit = Outfit::Earned);

}  // namespace drive
