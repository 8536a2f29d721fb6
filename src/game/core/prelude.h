#pragma once

#include "engine/prelude.h"

/// The game speaks the engine's language without a prefix.
namespace game {
using namespace engine;
}
