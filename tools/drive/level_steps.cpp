// The steps for playing and making levels.

#include "drive/level_steps.h"

#include "engine/ioc/context.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/screen/panel.h"
#include "game/level/layout/terrain.h"
#include "game/model/config/config_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"

namespace drive {
namespace {

using namespace game;

constexpr double kPatience = 30;

/// Gives the experience that a first win of every earlier level would have, and with it the troopers.
void CatchUp(int levelId) {
  const Inject<IMissionModel> missionModel;
  const Inject<IPlayerModel> playerModel;
  float earned = 0;
  for (int id = 1; id < levelId && missionModel->GetLevelById(id); ++id) {
    earned += static_cast<float>(missionModel->calculateXp(0, false, 1, id));
    if (playerModel->Player->Xp < earned) Inject<IConfigModel>()->UpdateXp(earned - playerModel->Player->Xp);
  }
}

void AssignSquad(const LevelVo& level, const std::vector<std::string>& keys) {
  const Inject<ITeamModel> teamModel;
  teamModel->Disband();
  for (const std::string& key : keys) {
    const auto trooper = Inject<ITrooperModel>()->GetByKey(key);
    if (!trooper) throw StepError("there is no trooper " + key);
    if (!teamModel->GetByKey(key)) teamModel->Add(trooper);
    teamModel->Assign(key);
  }
  if (!keys.empty()) return;
  for (const auto& trooper : teamModel->SortBySkillLevel()) {
    if (std::ssize(teamModel->AssignedList()) < level.MaxTrooper) teamModel->Assign(trooper->TrooperKey);
  }
}

void Level(Driver& driver, const Arguments& words) {
  std::vector<std::string> squad;
  for (std::size_t i = 1; i < words.Count(); ++i) squad.push_back(words[i]);
  StartLevel(driver, static_cast<int>(words.Number(0)), squad);
}

/// From high up and a little to the south, so that what stands has a front. Units that it shows stay asleep.
void Overview(Driver& driver, const Arguments& words) {
  constexpr float kPitch = 70;
  constexpr float kDistance = 400;
  constexpr float kBorder = 8;
  const Ref<Terrain> terrain = FindComponent<Terrain>();
  if (!terrain) throw StepError("no level is loaded");

  const Ref<Object> eye = Object::Create("Overview");
  eye->tag = "MainCamera";
  eye->SetEuler({kPitch, 0, 0});
  eye->SetPosition(terrain->object->Position() - eye->Forward() * kDistance);
  const Ref<Camera> camera = eye->Add<Camera>();
  const Vec2 half = Vec2(terrain->Map().Size()) * LevelMap::kCellSize / 2.f + kBorder;
  camera->orthographic = true;
  camera->orthographicSize = std::max(half.y * std::sin(kPitch * kDegToRad), half.x / Screen::Aspect());
  camera->nearClip = kDistance - half.y;
  camera->farClip = kDistance + half.y;
  camera->depth = std::numeric_limits<int>::max();
  camera->cullingMask = ~LayerMask::Of({"Map", "Preview", "UI"});

  const Light light = FindComponent<Lighting>()->light;
  const Ref<Lighting> clearAir = eye->Add<Lighting>();
  clearAir->light = light;
  clearAir->light.fogRange = {10 * kDistance, 20 * kDistance};
  clearAir->light.shadowDistance = camera->farClip;

  std::vector<Ref<Canvas>> hidden = FindComponents<Canvas>();
  std::erase_if(hidden, [](const Ref<Canvas>& canvas) { return !canvas->IsOnScreen() || !canvas->IsEnabled(); });
  for (const Ref<Canvas>& canvas : hidden) canvas->SetEnabled(false);
  const Texture picture = driver.Picture();
  for (const Ref<Canvas>& canvas : hidden) canvas->SetEnabled(true);
  eye->SetActive(false);
  eye->Destroy();
  SavePng(picture, words[0]);
}

const Step kSteps[] = {
    {"level ID [TROOPER...]", "starts a level with the squad a player could own by then, or with those named", Level},
    {"overview FILE", "a PNG of the whole level from above", Overview},
};

}  // namespace

void StartLevel(Driver& driver, int id, const std::vector<std::string>& squad) {
  const auto isSettled = [] {
    const auto panels = Driver::PanelNames();
    return LoadedScenes().size() > 1 && std::ranges::count(panels, BaseGameElement::LoadingScreen) == 0;
  };
  if (!FindComponent<Terrain>() && !driver.PassUntil(isSettled, kPatience)) throw StepError("the game did not start");

  const Inject<IMissionModel> missionModel;
  const auto level = missionModel->GetLevelById(id);
  if (!level) throw StepError(fmt::format("the campaign has no level {}", id));
  CatchUp(id);
  if (const Inject<IResultModel> resultModel; !resultModel->GetById(id)) resultModel->Add(level, 0);
  missionModel->SetCurrentLevelById(id);
  AssignSquad(*level, squad);

  bool loaded = false;
  Actor listener;
  listener.Listen(*Context::Root(), GamePlayEvent::LevelLoaded, [&] { loaded = true; });
  const int errors = driver.Errors();
  OpenScreen(BaseGameElement::LoadingScreen);
  Context::Root()->Dispatch(BackendEvent::StartLevel);
  driver.PassUntil([&] { return loaded || driver.Errors() > errors; }, kPatience);
  if (!loaded) throw StepError("the level did not load");
}

}  // namespace drive
