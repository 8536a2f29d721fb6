#pragma once

#include <string_view>

namespace engine {

struct TypeInfo {
  std::string_view name;
};

/// Identifies a type within one process, even a type that is only declared.
using TypeId = const TypeInfo*;

namespace detail {

/// The template argument, as the compiler spells it at the end of a function's signature.
constexpr std::string_view SpelledArgument(std::string_view signature) {
  signature.remove_prefix(signature.find("= ") + 2);
  return signature.substr(0, signature.find_first_of(";]"));
}

template <class T>
constexpr auto SpellType() {
  return SpelledArgument(__PRETTY_FUNCTION__);
}

template <class T>
inline constexpr TypeInfo kTypeInfo{SpellType<T>()};

}  // namespace detail

template <class T>
constexpr TypeId TypeOf() {
  return &detail::kTypeInfo<T>;
}

}  // namespace engine
