#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "game/core/screen/entry_text.h"
#include "platform/http.h"

// Reading what a server has sent.

namespace game {

inline bool Succeeded(const platform::HttpResponse& answer) { return answer.status > 0 && answer.status < 400; }

/// Nothing unless all of the text, white space aside, is one decimal number that fits in an int.
inline std::optional<int> ParseInt(std::string_view text) {
  const auto number = ParseWholeNumber(text);
  return number && std::in_range<int>(*number) ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

}  // namespace game
