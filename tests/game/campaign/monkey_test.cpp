#include <regex>

#include "tests/game/campaign/campaign_test.h"

namespace game {
namespace {

using testing::Ge;

// The step fails on an error line, on input that nothing takes any more, and on a clock that has stopped for good.
using MonkeyTest = CampaignTest;

/// The share of game time, in percent, that the monkey's last words say it spent in levels, and the lands it saw.
std::pair<int, std::string> Summary(const std::string& said) {
  std::smatch found;
  if (!std::regex_search(said, found, std::regex(R"(\((\d+)%\), \d+ levels entered in lands ([\d,]*))"))) return {};
  return {std::stoi(found[1]), found[2]};
}

TEST_F(MonkeyTest, ANewPlayerBreaksNothingAndPlaysMostlyInLevelsOfEveryLand) {
  Launch();
  const auto [share, lands] = Summary(Drive("monkey 360"));
  EXPECT_THAT(share, Ge(50));
  EXPECT_EQ(lands, "1,2,3,4");
}

TEST_F(MonkeyTest, AVeteranBreaksNothing) {
  BootWithSave(SaveFixture("veteran.b64"));
  Drive("open TeamScreen\nmonkey 90");
  Boot();
  Drive("level 11\nmonkey 60");
}

}  // namespace
}  // namespace game
