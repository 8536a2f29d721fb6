#pragma once

#include <string_view>

#include "engine/assets/data.h"

namespace engine {

/// Whether a field names a file of that kind. One that does not is reported.
bool NamesAsset(const Data& field, std::string_view kind);

}  // namespace engine
