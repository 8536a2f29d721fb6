/*
 * Builds the squad once, when the team is asked for, and stands it in a ring around the spawner.
 * Each assigned trooper is made from the template, dressed and armed from the models, and bound to
 * its record. Then the captain is looked up: with one the team is announced, without one the level
 * is given up for the lobby.
 */
#include "game/squad/trooper/trooper_spawner.h"

#include "game/core/screen/panel.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/trooper/trooper.h"
#include "game/squad/unbound/pc_input_manager.h"
#include "game/squad/units/markers.h"
#include "game/squad/units/move_behaviour.h"

namespace game {

namespace {

// Closer in than the 2 to 5.5 at which followers later take their slots around a point.
constexpr float kNearestSpot = 0.5f;
constexpr float kFarthestSpot = 3.5f;

AbilityVo AbilityOf(const PlayerTrooperVo& trooper) {
  // Two skills change their name on the way: Range becomes MetaRange, and Health becomes Armor.
  return {
      .Attack = trooper.GetSkillValue(SkillValueType::Attack),
      .MetaRange = trooper.GetSkillValue(SkillValueType::Range),
      .Armor = trooper.GetSkillValue(SkillValueType::Health),
      .Speed = trooper.GetSkillValue(SkillValueType::Speed),
      .Accuracy = trooper.GetSkillValue(SkillValueType::Accuracy),
  };
}

}  // namespace

REGISTER_COMPONENT(TrooperSpawner);

void TrooperSpawner::Describe(Fields& fields) {
  fields.Require("TrooperTemplate", TrooperTemplate);
  fields.Require("InputManager", InputManager);
}

void TrooperSpawner::OnStart() {
  if (const auto desktopInput = InputManager->Get<PcInputManager>()) desktopInput->Destroy();
}

void TrooperSpawnerMediator::OnRegister() { Listen(TrooperEvent::CreateTeam, &TrooperSpawnerMediator::CreateTeam); }

void TrooperSpawnerMediator::CreateTeam() {
  if (teamModel->List().empty()) {
    Log::Warning("Mission Trooper List is empty.");
    return;
  }
  // Only from here on is the event used up. An empty list returns earlier and leaves the listener
  // in place, so a later event can still create the team.
  Unlisten(TrooperEvent::CreateTeam);

  const SharedList<AssignedTrooperVo>& squad = teamModel->AssignedList();
  const int size = static_cast<int>(squad.size());
  // Index and size match the sibling index and child count that SlotAround reads later, so a
  // trooper starts on the side where it will follow.
  for (int i = 0; i < size; ++i) CreateTrooper(squad[static_cast<std::size_t>(i)], RingDirection(i, size));
  gameModel->TeamCount = size;

  // The troopers' objects are made in the loop above, so the captain's can be asked for only now.
  const Ref<Object> captain = teamModel->Captain();
  if (!captain) return AbandonLevel();
  if (size > 1) captain->GetInChildren<CaptainIconView>()->Show();
  Dispatch(TrooperEvent::TeamCreated);
}

void TrooperSpawnerMediator::CreateTrooper(const std::shared_ptr<AssignedTrooperVo>& vo, Vec3 direction) {
  const PlayerTrooperVo& owned = *vo->PlayerTrooper;
  vo->TrooperObject = view->TrooperTemplate.Instantiate(object->Position(), object->Rotation());
  vo->TrooperObject->SetLocalScale(Vec3(kUnitScale));

  const Ref<Trooper> trooper = vo->TrooperObject->Get<Trooper>();
  // The ability goes in before the weapon, because a bullet's damage is worked out from both.
  trooper->SetAbility(AbilityOf(owned));
  trooper->Locate(object, object->Position() + direction * Random().Range(kNearestSpot, kFarthestSpot));
  if (const auto weapon = inventoryModel->GetById(owned.WeaponInventoryId)) {
    trooper->SetWeapon(*weapon);
  } else {
    // A missing weapon is logged and does not stop the trooper from joining.
    Log::Error("TrooperSpawnerMediator.CreateTeam > The inventory lacks the weapon of {}.", owned.TrooperKey);
  }
  // Without suit data the figure keeps the look of the template.
  if (const auto suit = trooperModel->GetSuitData(missionModel->CurrentLevel->SuitStyle)) trooper->SetSuit(*suit);
  trooper->SetHead(owned.Trooper->Asset->HeadModel);
  trooper->SetVo(vo);
}

void TrooperSpawnerMediator::AbandonLevel() {
  OpenScreen(BaseGameElement::LoadingScreen);
  Dispatch(SystemEvent::OpenLobby);
  Dispatch(GamePlayEvent::ClearLevel);
}

}  // namespace game
