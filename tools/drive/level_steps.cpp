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
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"

namespace drive {
namespace {

using namespace game;

// In seconds, and for each of the two waits in StartLevel: the game's own start-up, then the
// loading of the level.
constexpr double kPatience = 30;

/// What a first win of every earlier level would have paid a middling player.
struct Earnings {
  float xp = 0;
  int coins = 0;
  int medals = 0;
};

// Level 1 has nothing before it and earns nothing. Every total here is for the whole squad;
// AssignSquad divides it up.
Earnings EarningsBefore(int levelId) {
  constexpr int kStars = 2;
  constexpr int kMedalsFound = 2;
  const Inject<IMissionModel> missionModel;
  Earnings earned;
  for (int id = 1; id < levelId; ++id) {
    const auto level = missionModel->GetLevelById(id);
    // A gap in the ids is passed over, so the sum covers only levels that exist.
    if (!level) continue;
    earned.xp += static_cast<float>(missionModel->calculateXp(0, false, kStars, id));
    // With a MedalMultiplier of 3, a level adds 3 * 2 * 2 = 12 medals.
    earned.medals += level->MedalMultiplier * kStars * kMedalsFound;
    for (const RewardVo& reward : level->RewardList) {
      if (reward.CurrencyType == CurrencyType::Coin) earned.coins += reward.Count;
    }
  }
  return earned;
}

/// Player levels come one at a time, and bring the troopers.
void GainExperience(float total) {
  // The total is a target and not an increment, so a player who already has that much keeps what
  // he has, and starting the same level twice adds nothing.
  const float missing = total - Inject<IPlayerModel>()->Player->Xp;
  if (missing <= 0) return;
  // The first call hands over the whole amount. The later ones add 0 and only let UpdateXp go on
  // until it returns false; passing the amount again would count it twice.
  for (float xp = missing; Inject<IConfigModel>()->UpdateXp(xp);) xp = 0;
}

/// Raises the three skills in turn, as far as that many medals in all would have.
void Train(PlayerTrooperVo& trooper, int medals) {
  // The count starts at level 1 whatever the trooper has, so the medals are a budget for his whole
  // training. With 10 medals and steps of 4, Attack leaves 6 and Health 2, and Speed would need 2
  // more, so training ends there.
  for (int level = 1; level < trooper.GetSkillMaxLevel(SkillValueType::Attack); ++level) {
    for (const auto skill : {SkillValueType::Attack, SkillValueType::Health, SkillValueType::Speed}) {
      medals -= trooper.Trooper->GetSkillUpgradeLevel(skill, level).UpgradeItemCount;
      if (medals < 0) return;
      // A skill that is already past this level is left alone, though its price has been taken off
      // the budget like the others.
      if (trooper.GetSkillLevel(skill) == level) trooper.UpgradeSkillLevel(skill);
    }
  }
}

/// Hands over the dearest weapon of its kind that is unlocked and costs no more.
void Arm(PlayerTrooperVo& trooper, int coins) {
  const Inject<IInventoryModel> inventoryModel;
  const auto carried = inventoryModel->GetById(trooper.WeaponInventoryId);
  // Starting from the carried weapon means that a trooper never ends up with a cheaper one.
  auto best = carried->Item;
  for (const auto& weapon : Inject<IItemModel>()->GetListByType(ItemType::Weapon)) {
    // The player's level decides here, so GainExperience has to run before this.
    const bool fits =
        weapon->SkillType == trooper.Trooper->SkillType && weapon->UnlockLevel <= Inject<IPlayerModel>()->Player->Level;
    if (fits && weapon->Coin <= coins && weapon->Coin > best->Coin) best = weapon;
  }
  if (best == carried->Item) return;
  // The id now names the new weapon, while carried still points to the old one, which is how its
  // mark can be removed below.
  trooper.WeaponInventoryId = inventoryModel->Add(best, 0);
  inventoryModel->GetById(trooper.WeaponInventoryId)->IsUsed = true;
  carried->IsUsed = false;
}

void AssignSquad(const LevelVo& level, const std::vector<std::string>& keys, Outfit outfit) {
  /// The rest went on grenades, and on weapons since outgrown.
  constexpr float kShareInWeapons = 0.6f;
  // With Outfit::AsSaved all totals are zero, so the same path picks the squad with nothing to
  // spend on it.
  const Earnings earned = outfit == Outfit::Earned ? EarningsBefore(level.Id) : Earnings();
  // Comes before the squad is picked, because the troopers that the new levels bring must be there
  // to choose from.
  GainExperience(earned.xp);

  const Inject<ITeamModel> teamModel;
  teamModel->Disband();
  for (const std::string& key : keys) {
    const auto trooper = Inject<ITrooperModel>()->GetByKey(key);
    if (!trooper) throw StepError("there is no trooper " + key);
    // A named trooper whom the player does not own yet joins the team first, so a script can name
    // any that the trooper model knows.
    if (!teamModel->GetByKey(key)) teamModel->Add(trooper);
    teamModel->Assign(key);
  }
  // Fills the places only when no names were given. A named squad stays as it is, even if it is
  // smaller than the level allows.
  for (const auto& trooper : teamModel->SortBySkillLevel()) {
    if (keys.empty() && std::ssize(teamModel->AssignedList()) < level.MaxTrooper)
      teamModel->Assign(trooper->TrooperKey);
  }

  // The division goes by the places in the level and not by the squad's size, so two troopers in a
  // level for four get a quarter each, not half. The lower bound of 1 prevents a division by zero.
  const int shares = std::max(level.MaxTrooper, 1);
  for (const auto& member : teamModel->AssignedList()) {
    Train(*member->PlayerTrooper, earned.medals / shares);
    // Of 1000 coins 600 go into weapons, which in a level for four gives each trooper up to 150.
    Arm(*member->PlayerTrooper, static_cast<int>(kShareInWeapons * static_cast<float>(earned.coins)) / shares);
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
  // Backs away from the terrain along the line of sight, which keeps the terrain's position in the
  // middle of the picture.
  eye->SetPosition(terrain->object->Position() - eye->Forward() * kDistance);
  const Ref<Camera> camera = eye->Add<Camera>();
  const Vec2 half = Vec2(terrain->Map().Size()) * LevelMap::kCellSize / 2.f + kBorder;
  camera->orthographic = true;
  // Seen at 70 degrees, the ground's length shrinks by sin 70, about 0.94. The width is divided by
  // the aspect to compare it as a height, and the larger of the two fits both ways.
  camera->orthographicSize = std::max(half.y * std::sin(kPitch * kDegToRad), half.x / Screen::Aspect());
  // Along the line of sight the ground reaches only about a third of half.y to either side of its
  // middle, so this range leaves room for what stands on it.
  camera->nearClip = kDistance - half.y;
  camera->farClip = kDistance + half.y;
  camera->depth = std::numeric_limits<int>::max();
  camera->cullingMask = ~LayerMask::Of({"Map", "Preview", "UI"});

  // Read before the eye gets a Lighting of its own, which FindComponent might otherwise return.
  const Light light = FindComponent<Lighting>()->light;
  const Ref<Lighting> clearAir = eye->Add<Lighting>();
  clearAir->light = light;
  // Fog would begin at 4000, ten times the distance to the ground, so the picture has the level's
  // light without its haze.
  clearAir->light.fogRange = {10 * kDistance, 20 * kDistance};
  clearAir->light.shadowDistance = camera->farClip;

  std::vector<Ref<Canvas>> hidden = FindComponents<Canvas>();
  // Keeps only the canvases that are showing, so that switching them back on does not enable one
  // that was off before.
  std::erase_if(hidden, [](const Ref<Canvas>& canvas) { return !canvas->IsOnScreen() || !canvas->IsEnabled(); });
  for (const Ref<Canvas>& canvas : hidden) canvas->SetEnabled(false);
  const Texture picture = driver.Picture();
  for (const Ref<Canvas>& canvas : hidden) canvas->SetEnabled(true);
  eye->SetActive(false);
  eye->Destroy();
  // Written last, when the canvases are back and the eye is gone, so a file that cannot be written
  // does not leave the scene changed.
  SavePng(picture, words[0]);
}

const Step kSteps[] = {
    {"level ID [TROOPER...]", "starts a level with the squad a player could own by then, or with those named", Level},
    {"overview FILE", "a PNG of the whole level from above", Overview},
};

}  // namespace

void StartLevel(Driver& driver, int id, const std::vector<std::string>& squad, Outfit outfit) {
  const auto isSettled = [] {
    const auto panels = Driver::PanelNames();
    return LoadedScenes().size() > 1 && std::ranges::count(panels, BaseGameElement::LoadingScreen) == 0;
  };
  // A terrain means that a level is already loaded, and then there is no start-up to wait for.
  if (!FindComponent<Terrain>() && !driver.PassUntil(isSettled, kPatience)) throw StepError("the game did not start");

  const Inject<IMissionModel> missionModel;
  const auto level = missionModel->GetLevelById(id);
  if (!level) throw StepError(fmt::format("the campaign has no level {}", id));
  // A result that the player already has is kept.
  if (const Inject<IResultModel> resultModel; !resultModel->GetById(id)) resultModel->Add(level, 0);
  missionModel->SetCurrentLevelById(id);
  AssignSquad(*level, squad, outfit);

  bool loaded = false;
  Actor listener;
  // Listens before the event goes out, or a quick load could be missed. The callback refers to a
  // local variable, so it must not outlive this call.
  listener.Listen(*Context::Root(), GamePlayEvent::LevelLoaded, [&] { loaded = true; });
  const int errors = driver.Errors();
  OpenScreen(BaseGameElement::LoadingScreen);
  Context::Root()->Dispatch(BackendEvent::StartLevel);
  // A newly logged error ends the wait at once instead of after the full 30 seconds. Only the
  // event counts as success.
  driver.PassUntil([&] { return loaded || driver.Errors() > errors; }, kPatience);
  if (!loaded) throw StepError("the level did not load");
}

}  // namespace drive
