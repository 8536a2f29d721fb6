#include "tests/game/campaign/campaign_test.h"

namespace game {
namespace {

// The step fails on an error line, on input that nothing takes any more, and on a clock that has stopped for good.
using MonkeyTest = CampaignTest;

TEST_F(MonkeyTest, ANewPlayerBreaksNothing) {
  Launch();
  Drive("monkey 90");
  Boot();
  Drive("level 1\nmonkey 45");
}

TEST_F(MonkeyTest, AVeteranBreaksNothing) {
  BootWithSave(SaveFixture("veteran.b64"));
  Drive("open TeamScreen\nmonkey 90");
  Boot();
  Drive("level 11\nmonkey 60");
}

}  // namespace
}  // namespace game
