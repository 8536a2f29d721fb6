#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/type_id.h"

// The names of the members of an `enum class` whose values lie in 0 to 127.

namespace engine {

namespace detail {

template <auto Value>
constexpr auto SpellMember() {
  constexpr std::string_view spelled = SpelledArgument(__PRETTY_FUNCTION__);
  // A value that is no member is spelled as a cast: "(Type)7".
  constexpr std::string_view last = spelled.substr(spelled.find_last_of(":)"));
  return last.front() == ')' ? std::string_view() : last.substr(1);
}

template <class E>
inline constexpr auto kMemberNames = []<int... I>(std::integer_sequence<int, I...>) {
  return std::array{SpellMember<static_cast<E>(I)>()...};
}(std::make_integer_sequence<int, 128>());

}  // namespace detail

/// Empty for a value that is no member.
template <class E>
constexpr std::string_view EnumName(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < detail::kMemberNames<E>.size() ? detail::kMemberNames<E>[index] : std::string_view();
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  const auto& names = detail::kMemberNames<E>;
  const auto found = std::find(names.begin(), names.end(), name);
  if (name.empty() || found == names.end()) return std::nullopt;
  return static_cast<E>(found - names.begin());
}

/// The members, by rising value.
template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (std::size_t i = 0; i < detail::kMemberNames<E>.size(); ++i) {
    if (!detail::kMemberNames<E>[i].empty()) values.push_back(static_cast<E>(i));
  }
  return values;
}

}  // namespace engine
