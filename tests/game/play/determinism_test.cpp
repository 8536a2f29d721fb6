#include <sstream>

#include "drive/bot/bot.h"
#include "drive/level_steps.h"
#include "support/engine_test.h"

namespace {

class DeterminismTest : public LogCheckedTest {
 protected:
  /// The world's hash in the middle of a campaign level's first fight.
  static std::uint64_t HashOfAFight(bool render) {
    std::ostringstream printed;
    drive::Driver driver({.session = {.screenSize = {640, 360}}, .render = render}, printed);
    drive::StartLevel(driver, 24);
    EXPECT_GT(drive::bot::Play(driver, {.seconds = 15}).shots, 0);
    return engine::WorldHash();
  }
};

TEST_F(DeterminismTest, ALevelPlaysTheSameWithAndWithoutDrawing) { EXPECT_EQ(HashOfAFight(false), HashOfAFight(true)); }

}  // namespace
