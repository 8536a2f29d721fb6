#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The standard alphabet of RFC 4648, with padding and without line breaks.
std::string EncodeBase64(std::string_view bytes);
/// Skips white space. Nothing when the text is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace game
