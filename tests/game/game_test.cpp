/*
 * Runs the real game for tests: it points the driver at temporary folders, launches it, feeds it
 * script lines and records events from the root context. Launch must come before anything that
 * uses the driver, and content has to be added before the launch that reads it.
 */
#include "tests/game/game_test.h"

#include <fmt/ranges.h>

GameTest::GameTest() {
  options.session.host.dataDir = dataFolder.Path();
  options.session.extraContent = {_content.Path(), TestFile("content")};
}

GameTest::~GameTest() = default;

// Missions are numbered from 1 and each level names its successor, with 0 after the last. A first
// mission with levels 90 and 91 gives 90 a next level of 91 and slot 0, and 91 a next level of 0
// and slot 1.
void GameTest::AddCampaign(const std::vector<Mission>& missions) {
  std::vector<std::string> missionRows, levelRows;
  for (int index = 1; const Mission& mission : missions) {
    const int number = index++;
    missionRows.push_back(fmt::format(R"({{"MetaIndex": {}, "FirstLevelId": {}, "UnlockStarCount": {}}})", number,
                                      mission.levels.empty() ? 0 : mission.levels.front(), mission.unlockStarCount));
    for (std::size_t slot = 0; slot < mission.levels.size(); ++slot) {
      const int next = slot + 1 < mission.levels.size() ? mission.levels[slot + 1] : 0;
      levelRows.push_back(fmt::format(R"({{"Id": {}, "MissionId": {}, "NextLevelId": {}, "SlotIndex": {}}})",
                                      mission.levels[slot], number, next, slot));
    }
  }
  AddContent("tables/MissionData.json", fmt::format(R"({{"MissionList": [{}], "LevelList": [{}]}})",
                                                    fmt::join(missionRows, ",\n"), fmt::join(levelRows, ",\n")));
}

void GameTest::Launch() {
  Quit();
  _driver.emplace(options, _printed);
}

void GameTest::Boot() {
  Launch();
  if (!PassUntil([] { return engine::FindScene("lobby") && !IsOpen("LoadingScreen"); })) {
    throw std::runtime_error("the game did not reach the lobby");
  }
}

std::string GameTest::Drive(std::string_view script) {
  // Drops what earlier scripts printed, so the result holds this one's output alone.
  _printed.str({});
  std::istringstream lines{std::string(script)};
  _driver->Run(lines);
  return _printed.str();
}

void GameTest::Dispatch(engine::EventKey key, engine::Payload payload) {
  engine::Context::Root()->Dispatch(key, std::move(payload));
}

const std::vector<engine::Event>& GameTest::Watch(engine::EventKey key) {
  // Each list has its own allocation, so the reference held by the listener and the caller stays
  // valid when _watched grows.
  auto& heard = *_watched.emplace_back(std::make_unique<std::vector<engine::Event>>());
  _watcher.Listen(engine::Context::Root(), key, [&heard](const engine::Event& event) { heard.push_back(event); });
  return heard;
}

bool GameTest::IsOpen(std::string_view panel) {
  const std::vector<std::string> open = drive::Driver::PanelNames();
  return std::find(open.begin(), open.end(), panel) != open.end();
}
