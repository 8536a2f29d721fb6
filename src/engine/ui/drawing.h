#pragma once

#include "engine/render/draw_list.h"

namespace engine {

/// Turns every canvas into triangles, as the main camera sees them. Only a frame that is drawn needs to call it: it
/// changes nothing that the game can see.
InterfaceDrawing DrawInterface();

}  // namespace engine
