#pragma once

#include <string>
#include <string_view>

#include "platform/settings.h"

namespace platform {

/// The settings in a file's text, with the stand-in for each host left out. Throws std::runtime_error with `origin`,
/// the field and what was expected. The message never quotes a value, which may be a key.
Settings ParseSettings(std::string_view text, const std::string& origin);

}  // namespace platform
