/*
 * Adds a script step that calls for the scene's markers and then runs one frame after them.
 */
#include "drive/driver.h"
#include "game/devtools/gizmos.h"

namespace drive {
namespace {

const Step kGizmos{"gizmos", "draws the scene's markers where they stand now", [](Driver& driver, const Arguments&) {
                     game::DrawGizmos();
                     driver.Frame();
                   }};

}  // namespace
}  // namespace drive
