#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/http.h"

// Reading what a server has sent.

namespace game {

inline bool Succeeded(const platform::HttpResponse& answer) { return answer.status > 0 && answer.status < 400; }

/// Without the white space around it.
inline std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

/// Nothing unless all of the text, white space aside, is one decimal number that fits in a T.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trimmed(text);
  const char* const end = text.data() + text.size();
  T value{};
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace game
