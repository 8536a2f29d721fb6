#pragma once

#include "engine/assets/data.h"

namespace engine {

/// The animation file that a field names or holds, laid over the one that it includes. Null for a missing file.
Data ReadAnimationFile(const Data& field);
/// What tells that file from others in the content cache.
inline std::string AnimationKey(const Data& field) { return field.IsText() ? field.Text() : field.Dump(); }

}  // namespace engine
