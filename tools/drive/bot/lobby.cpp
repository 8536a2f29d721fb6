/*
 * Runs the menus between levels by pressing named widgets and waiting for proof that the press
 * worked: a panel on top, or a change in the game's models. A wait that runs out throws StepError.
 * The models are read to decide and confirm, while changes are made through the interface.
 * ChooseLevel leads from the lobby to the squad's table, where Swap, Train, Equip and Start
 * belong. Train and Equip end on the trooper's page, from which Swap and Start go back to the
 * table by themselves.
 */
#include "drive/bot/lobby.h"

#include <fmt/ranges.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/core/names/names.h"
#include "game/model/items/inventory_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "game/ui/lobby/weapon_wheel/weapon_move.h"

namespace drive::bot {

using namespace game;

namespace {

// Seconds.
constexpr double kPatience = 40;
/// Lets a screen's widgets, or the camera, arrive.
constexpr double kSettle = 1;

bool IsOnTop(std::string_view panel) {
  const std::vector<std::string> panels = Driver::PanelNames();
  return !panels.empty() && panels.back() == panel;
}

std::ptrdiff_t RewardsWaiting() {
  return std::ranges::count_if(*Inject<IPlayerModel>()->Player->Achievements,
                               [](const auto& entry) { return entry.second == AchievementState::Completed; });
}

}  // namespace

void Lobby::Await(std::string_view what, const std::function<bool()>& condition) {
  if (_driver.PassUntil(condition, kPatience)) return;
  throw StepError(fmt::format("waited in vain for {} (open panels: {})", what, fmt::join(Driver::PanelNames(), ", ")));
}

void Lobby::AwaitPanel(std::string_view name) {
  Await(name, [name] { return IsOnTop(name); });
  _driver.Pass(kSettle);
}

void Lobby::SwipeTo(const std::string& name, Vec2 from, Vec2 to) {
  constexpr int kMostSwipes = 30;
  const Vec2 screen = Screen::Size();
  // Something already in reach causes no swipe. After 30 swipes this gives up without an error,
  // and the caller's next tap has to find the object itself.
  for (int swipes = 0; swipes < kMostSwipes && !Driver::Reach(name); ++swipes) {
    _driver.Drag(from * screen, to * screen);
    _driver.Pass(2 * kSettle);
  }
}

void Lobby::EnterRoom() {
  constexpr std::array kWaysOn{"SuccessScreen/Confirm", "FailScreen/Quit", "LevelUpScreen/Confirm"};
  const auto wayOn = [&] {
    return std::ranges::find_if(kWaysOn, [](const char* button) { return Driver::Reach(button).has_value(); });
  };
  const auto isInRoom = [] { return IsOnTop(GameElement::LobbyScreen); };
  for (const double end = Time::RealNow() + kPatience; Time::RealNow() < end;) {
    const bool wasInRoom = isInRoom();
    _driver.Pass(kSettle);
    // The lobby must be on top both before and after the pause, since a greeting may open over it
    // moments after it appears.
    if (wasInRoom && isInRoom()) return;
    if (const auto button = wayOn(); button != kWaysOn.end()) _driver.Tap(*Driver::Reach(*button));
  }
  throw StepError(fmt::format("found no way to the room (open panels: {})", fmt::join(Driver::PanelNames(), ", ")));
}

void Lobby::TryAgain() {
  // A lost level shows its fail screen a little after the loss; one that goes on is paused instead.
  constexpr double kFailScreenDelay = 5;
  _driver.PassUntil([] { return Driver::Reach("FailScreen/TryAgain").has_value(); }, kFailScreenDelay);
  // Kept in a variable because pausing puts another panel on top, while the choice of button below
  // depends on how things stood before.
  const bool isRunning = IsOnTop(GameElement::HudScreen);
  if (isRunning) Tap("HudScreen/Pause");
  Tap(isRunning ? "PauseScreen/TryAgain" : "FailScreen/TryAgain");
  // Without this wait the HUD of the abandoned run could pass for the reloaded level.
  Await("the reload", [] { return IsOnTop(BaseGameElement::LoadingScreen); });
  Await("the level", [] { return IsOnTop(GameElement::HudScreen); });
}

void Lobby::CollectAchievements() {
  if (RewardsWaiting() == 0) return;
  // The case's sign stands clear over the heads of the troopers who may idle in front of the case's foot.
  SwipeTo("TrophyMarker", {0.7f, 0.8f}, {0.5f, 0.8f});
  Tap("TrophyMarker");
  AwaitPanel(GameElement::AchievementScreen);
  // Each round must lower the count: with 3 waiting, it taps and waits for 2 or fewer. A tap
  // without effect thus ends in StepError, not in an endless loop.
  while (const auto waiting = RewardsWaiting()) {
    SwipeTo("Collect", {0.4f, 0.3f}, {0.4f, 0.42f});
    Tap("Collect");
    Await("a reward", [waiting] { return RewardsWaiting() < waiting; });
  }
  Tap("AchievementScreen/Back");
  AwaitPanel(GameElement::LobbyScreen);
}

void Lobby::ChooseLevel(const LevelVo& level) {
  const Inject<IMissionModel> missions;
  Tap("LobbyScreen/Map");
  AwaitPanel(GameElement::LevelScreen);
  // One tap turns one page, and the count is kept here: from 2 to 5 takes three taps on Next, from
  // 5 to 3 two on Previous.
  for (int page = missions->Current->MetaIndex; page != level.MissionId; page += page < level.MissionId ? 1 : -1) {
    Tap(page < level.MissionId ? "LevelScreen/Next" : "LevelScreen/Previous");
    _driver.Pass(kSettle);
  }
  const auto isChosen = [&] { return missions->CurrentLevel->Id == level.Id; };
  if (!isChosen()) Tap(fmt::format("Marker{}", level.SlotIndex + 1));
  Await(fmt::format("level {} to be chosen", level.Id), isChosen);
  Tap("LevelScreen/Select");
  AwaitPanel(GameElement::TeamScreen);
}

void Lobby::ShowTrooper(const Trooper& trooper) {
  if (!IsOnTop(GameElement::TrooperScreen)) {
    Tap("TeamScreen/Troopers");
    AwaitPanel(GameElement::TrooperScreen);
  }
  const Inject<ITeamModel> team;
  // Pages one way only, with at most ten taps for a list of five. Trooper is a shared pointer, so
  // the comparison is by identity and an equal copy would not match.
  for (std::size_t pages = 0; team->Selected != trooper && pages < 2 * team->List().size(); ++pages) {
    Tap("TrooperScreen/Right");
    _driver.Pass(kSettle);
  }
  Await("the page of " + trooper->TrooperKey, [&] { return team->Selected == trooper; });
}

void Lobby::ReturnToTable() {
  if (IsOnTop(GameElement::TeamScreen)) return;
  _driver.Back();
  AwaitPanel(GameElement::TeamScreen);
}

void Lobby::Swap(const Trooper& member, const Trooper& newcomer) {
  ReturnToTable();
  for (const Ref<TeamTrooperView>& slot : FindComponents<TeamTrooperView>()) {
    // If the member has no slot, nothing is tapped and the wait below throws.
    if (slot->Vo() == member) Tap(slot->object->name + "/Head");
  }
  AwaitPanel(GameElement::TrooperScreen);
  ShowTrooper(newcomer);
  Tap("TrooperScreen/Select");
  AwaitPanel(GameElement::TeamScreen);
}

void Lobby::Train(const Trooper& trooper, SkillValueType skill) {
  ShowTrooper(trooper);
  const int level = trooper->GetSkillLevel(skill);
  const std::string train = fmt::format("{}Info/Train", EnumName(skill));
  // Only the attack button has the colour in its name: TrooperScreen/AttackGreen for a Green
  // skill, with AttackInfo/Train as its Train button.
  const std::string_view colour = skill == SkillValueType::Attack ? EnumName(trooper->Trooper->SkillType) : "";
  if (!Driver::Reach(train)) Tap(fmt::format("TrooperScreen/{}{}", EnumName(skill), colour));
  Tap(train);
  Tap("ConfirmPanel/Confirm");
  Await("the training", [&] { return trooper->GetSkillLevel(skill) > level; });
  AwaitPanel(GameElement::TrooperScreen);
}

void Lobby::Equip(const Trooper& trooper, const ItemVo& weapon) {
  const Inject<IInventoryModel> inventory;
  ShowTrooper(trooper);
  Tap("TrooperScreen/Shop");
  AwaitPanel("GunShopPanel");
  _driver.Pass(kSettle);
  // Compares addresses, so `weapon` must be the very object the wheel holds, not a copy with the
  // same key.
  const auto isAtFront = [&] { return FindComponent<WeaponMove>()->SelectedWeapon()->Item.get() == &weapon; };
  for (int turns = 0; turns < WeaponMove::kSlots && !isAtFront(); ++turns) TurnWheelOneSlot();
  Await(weapon.MetaKey + " on the wheel", isAtFront);

  // Asked before the press, which may use up the spare. With none in stock the press is a purchase
  // that has to be confirmed.
  const bool mustBuy = inventory->GetUnusedCountByKey(weapon.MetaKey) == 0;
  Tap("GunShopPanel/Action");
  if (mustBuy) Tap("ConfirmPanel/Confirm");
  Await("the weapon", [&] { return inventory->GetById(trooper->WeaponInventoryId)->ItemKey == weapon.MetaKey; });
  AwaitPanel(GameElement::TrooperScreen);
}

/// The finger rests before it lifts, so that it is no fling.
void Lobby::TurnWheelOneSlot() {
  constexpr double kRest = 0.3;
  const Vec2 hub = Driver::Named("GunShopPanel/Hub").at(0)->Position();
  const Vec2 front = ScreenRectOf(*Driver::Named("GunShopPanel/Front").at(0)).Center();
  InputFeed::MouseMove(front);
  InputFeed::MousePress(MouseButton::Left, true);
  _driver.Pass(2 * Driver::kFrame);
  // Carries the finger from the front slot to its neighbour's place by turning the offset from the
  // hub through one slot's angle. Six slots, for instance, would make it 60 degrees.
  InputFeed::MouseMove(hub + Vec2(AngleAxis(360.f / WeaponMove::kSlots, kForward) * Vec3(front - hub, 0)));
  _driver.Pass(kRest);
  InputFeed::MousePress(MouseButton::Left, false);
  _driver.Pass(kSettle);
}

void Lobby::Start() {
  ReturnToTable();
  const auto size = std::ssize(Inject<ITeamModel>()->AssignedList());
  // Settled before the tap: with 3 troopers assigned where 4 may go, a confirmation follows, while
  // a full squad starts at once.
  const bool isShort = size < Inject<IMissionModel>()->CurrentLevel->MaxTrooper;
  Tap("TeamScreen/Start");
  if (isShort) Tap("ConfirmPanel/Confirm");
  Await("the level", [] { return IsOnTop(GameElement::HudScreen); });
}

}  // namespace drive::bot
