#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Safe as one segment of a path, one query value or one form field: all but letters, digits and "-._~" becomes %XX.
std::string PercentEncode(std::string_view text);

/// Whether an http or https address names this machine.
bool IsLoopbackUrl(std::string_view url);

}  // namespace platform
