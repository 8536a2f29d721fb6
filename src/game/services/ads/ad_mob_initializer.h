#pragma once

#include <functional>

namespace game::AdMobInitializer {

/// Runs `onReady` as soon as the ad network has started; at once if it has. The first call of a run starts the network
/// and, beside it, the consent flow.
void EnsureInitialized(std::function<void()> onReady);

}  // namespace game::AdMobInitializer
