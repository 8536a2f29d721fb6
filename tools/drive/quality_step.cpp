/*
 * Registers one step; its choices stand in ascending order, so the index that Choice returns is
 * the level itself.
 */
#include "drive/driver.h"
#include "engine/render/lighting.h"

namespace drive {
namespace {

const Step kQuality{"quality 0|1|2", "sets the graphics quality, leaving the player's settings alone",
                    [](Driver&, const Arguments& words) {
                      Quality::SetLevel(static_cast<int>(words.Choice(0, {"0", "1", "2"})));
                    }};

}  // namespace
}  // namespace drive
