/*
 * Maps layer names to indices and sets of names to bit masks, with "Default" as the only layer
 * when content lists none.
 */
#include "engine/scene/layers.h"

#include "engine/assets/content.h"
#include "engine/engine.h"

namespace engine {
namespace {

struct LayerNames {
  LayerNames() {
    if (!Content::Has("", "layers")) return;
    const Data listed = Content::ReadData("", "layers")["layers"];
    names = listed.As<std::vector<std::string>>();
    // A mask has 32 bits, one for each name, and index 0 must stay "Default".
    if (names.empty() || names.size() > 32 || names[0] != "Default")
      listed.Expected("up to 32 names, \"Default\" first");
  }

  std::vector<std::string> names{"Default"};
};

}  // namespace

int LayerIndex(std::string_view name) {
  const auto& names = PerRun<LayerNames>().names;
  const auto found = std::find(names.begin(), names.end(), name);
  // An unknown name throws, so it cannot become a wrong bit.
  if (found == names.end()) throw std::invalid_argument(fmt::format("there is no layer \"{}\"", name));
  return static_cast<int>(found - names.begin());
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // Index 3 sets bit 3, which is 8; repeated names change nothing.
  for (const std::string_view name : names) mask.bits |= 1u << LayerIndex(name);
  return mask;
}

}  // namespace engine
