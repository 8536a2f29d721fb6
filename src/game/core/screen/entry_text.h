#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// For what a player types into a panel, and the line that answers it. Texts are UTF-8.

namespace game {

/// Without the white space, of any script, at either end.
std::string Trimmed(std::string_view text);

/// As many whole characters, as a reader sees them, as fit into that many UTF-16 code units.
std::string CutToCodeUnits(std::string_view text, int codeUnits);

/// Decimal digits, with an optional sign and white space around them. Nothing for any other text, or on overflow.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

/// Rich text, in green for a success and in red for an error.
std::string StatusLine(std::string_view message, bool success);

}  // namespace game
