#pragma once

#include <string>

#include "engine/base/enum.h"

// For names and codes, which are ASCII. Other letters stay as they are.

namespace game {

inline std::string ToLower(std::string text) {
  for (char& letter : text) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return text;
}

inline std::string ToUpper(std::string text) {
  for (char& letter : text) {
    if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  }
  return text;
}

/// The member of that name, whatever the case of its letters.
template <class E>
std::optional<E> ParseEnumInAnyCase(const std::string& name) {
  for (const E member : engine::EnumValues<E>()) {
    if (ToLower(std::string(engine::EnumName(member))) == ToLower(name)) return member;
  }
  return std::nullopt;
}

}  // namespace game
