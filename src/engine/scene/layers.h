#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// A set of the 32 layers, whose names are listed in content/layers.json. In content: a list of names.
struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  /// Throws for a name that is no layer's.
  static LayerMask Of(std::initializer_list<std::string_view> names);

  constexpr bool Has(int layer) const { return (bits >> layer & 1u) != 0; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
};

/// Throws for a name that is no layer's. Layer 0 is "Default".
int LayerIndex(std::string_view name);

}  // namespace engine
