#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// JSON that comes from outside the game: the settings, content laid over the game's own, a server's answer. A reader
// needs a step of the stack for each level that it copies or follows, so the nesting is limited.

namespace platform {

/// The game's own files nest a few levels; no file of a player's needs more than this.
inline constexpr std::size_t kDeepestJson = 64;

/// What a reader says of a document that nests deeper.
inline constexpr std::string_view kTooDeepJson = "expected at most 64 levels of nesting";

class JsonTooDeep : public std::runtime_error {
 public:
  JsonTooDeep() : std::runtime_error(std::string(kTooDeepJson)) {}
};

/// With `//` comments allowed. Throws nlohmann's parse_error when the text is no JSON, and JsonTooDeep when it
/// nests deeper than kDeepestJson.
nlohmann::json ParseOutsideJson(std::string_view text);

}  // namespace platform
