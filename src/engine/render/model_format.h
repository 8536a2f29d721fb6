#pragma once

#include "engine/render/mesh.h"

namespace engine {

/// Builds what content/models/README.md describes. Throws ContentError.
Geometry ReadModel(const Data& description);

}  // namespace engine
