/*
 * Boots the real game into the scene "Arena" and gives the squad tests their units, either landed
 * through the team model or built from templates and JSON. SetUp ends without a squad, so a test
 * calls LandSquad before it uses Member or Captain, as both look troopers up in the team.
 */
#include "tests/game/squad/arena_test.h"

#include "engine/render/camera.h"
#include "game/core/loading/scene_model.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"

namespace game {

void ArenaTest::SetUp() {
  Boot();
  Get<IMissionModel>().SetCurrentLevelById(1);
  Get<IPlayerModel>().Player->TutorialCompleted = true;
  LoadArena();
}

void ArenaTest::LoadArena() {
  bool loaded = false;
  Get<ISceneModel>().LoadScene("Arena", SceneLayer::Background, [&](SceneLayer) { loaded = true; });
  // The callback writes to a local variable, so the load is waited for here, before that variable
  // goes.
  ASSERT_TRUE(PassUntil([&] { return loaded; }));
  Frames(2);
}

void ArenaTest::LandSquad(int size) {
  ITeamModel& team = Get<ITeamModel>();
  team.Disband();
  for (int i = 0; i < size; ++i) {
    const auto& trooper = Get<ITrooperModel>().List().at(static_cast<std::size_t>(i));
    // A key the team still knows is not added twice, but it is assigned either way.
    if (!team.GetByKey(trooper->MetaKey)) team.Add(trooper);
    team.Assign(trooper->MetaKey);
  }
  Dispatch(TrooperEvent::CreateTeam);
  Pass(5);
}

Ref<Trooper> ArenaTest::Member(int index) {
  return Get<ITeamModel>().AssignedList().at(static_cast<std::size_t>(index))->TrooperObject->Get<Trooper>();
}

Ref<DamageTaker> ArenaTest::Dummy(Vec3 position, std::string tag) {
  const Ref<Object> dummy = Template::Load("Dummy").Instantiate(position);
  dummy->tag = std::move(tag);
  dummy->Add<Witness>();
  return dummy->Get<DamageTaker>();
}

Ref<Object> ArenaTest::Spawn(std::string_view description) {
  return Template("Spawned", Data::Parse(description, "test")).Instantiate();
}

Vec2 ArenaTest::OnScreen(Vec3 point) { return LevelCamera::main()->WorldToScreen(point); }

}  // namespace game
