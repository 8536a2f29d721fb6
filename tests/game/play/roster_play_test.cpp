// Growing the squad by touch: choosing it, training a trooper and arming one.

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/lobby_events.h"
#include "game/core/screen/panel.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/ui/lobby/team/team_trooper.h"
#include "game/ui/lobby/trooper/trooper_screen_view.h"
#include "game/ui/lobby/weapon_wheel/weapon_move.h"
#include "tests/game/ui/lobby/room_fixture.h"
#include "tests/game/ui/panel_fit.h"

namespace game {
namespace {

using Keys = std::vector<std::string>;

/// The veteran owns four troopers: from the best trained down, char03, char04, char02 and char01.
class RosterPlay : public RoomFixture {
 protected:
  // Runs before each test, so changes one test makes to squad, coins or weapons do not reach the
  // next.
  void SetUp() override { BootWithSave(SaveFixture("veteran.b64")); }

  static ITeamModel& Team() { return Get<ITeamModel>(); }

  // Adds the difference to what is there: with 158 medals, SetMedals(4) adds -154.
  static void SetMedals(int medals) { Wallet().Add(CurrencyType::Medal, medals - Medals()); }
  // A trooper refers to his weapon by inventory id, so the key takes a second lookup. The id must
  // still be in the inventory; the test that breaks this link reads the card on the screen
  // instead.
  static std::string WeaponOf(std::string_view trooper) {
    return Get<IInventoryModel>().GetById(Team().GetByKey(trooper)->WeaponInventoryId)->ItemKey;
  }

  /// The weapon whose card a screen shows, by its key.
  static std::string ShownCardOf(std::string_view screen) {
    // Returns in its first round, so it gives the first card found, and "" when the screen has
    // none.
    for (const auto& card : Shown(screen)->GetAllInChildren<LobbyWeaponSkill>()) return card->weaponKey;
    return "";
  }

  // Reads the model in the order of its assigned list, which is not the order of the places: after
  // a swap the newcomer is last here but stands in the slot of the one he replaced, as AtTable
  // shows.
  static Keys Squad() {
    Keys keys;
    for (const auto& member : Team().AssignedList()) keys.push_back(member->PlayerTrooper->TrooperKey);
    return keys;
  }
  /// Who stands at the table, with "" for a silhouette.
  static Keys AtTable() {
    Keys keys;
    for (const auto& slot : Shown("TeamSlots")->GetAllInChildren<TeamTrooperView>()) {
      keys.push_back(slot->Vo() ? slot->Vo()->TrooperKey : "");
    }
    return keys;
  }

  void GoToTable(int places) {
    Drive("tap LobbyScreen/Map\nuntil LevelScreen\nwait 1");
    // The number of places is set after the level is chosen and before the team screen opens, so a
    // test gets the table size it needs whatever the level itself allows.
    Get<IMissionModel>().CurrentLevel->MaxTrooper = places;
    Drive("tap LevelScreen/Select\nuntil TeamScreen\nwait 1");
  }

  /// Taps the first trooper in the room, high enough to miss whatever it stands behind.
  void VisitTrooper() {
    BringIntoView("Trooper1");
    Driver().Tap(Camera::Main()->WorldToScreen(Shown("Trooper1")->Position() + kUp * 2.f));
    Drive("until TrooperScreen 1");
  }

  /// Drags the wheel by that many slots, and rests before letting go so that it is no fling.
  void TurnWheel(int slots) {
    // Lets the gun shop finish opening, so callers may turn the wheel straight after tapping Shop.
    Pass(1.7);
    const Vec2 hub = Shown("Hub")->Position();
    const Vec2 front = ScreenRectOf(*Shown("Front")).Center();
    // Counts towards the target in either direction: -3 makes the drags 0, -1 and -2, and 0 makes
    // none.
    for (int turned = 0; turned != slots; turned += glm::sign(slots)) {
      InputFeed::MouseMove(front);
      InputFeed::MousePress(MouseButton::Left, true);
      Frames(2);
      // One slot is 22.5 degrees, a sixteenth of the circle. The finger's start point is turned
      // about the hub by that angle, and every drag starts again from the front.
      InputFeed::MouseMove(hub + Vec2(AngleAxis(22.5f * glm::sign(slots), kForward) * Vec3(front - hub, 0)));
      Frames(8);
      InputFeed::MousePress(MouseButton::Left, false);
      // The wheel has to settle on its slot before the next drag takes hold of it.
      Pass(0.7);
    }
  }
};

/// From an empty data folder.
class NewRosterPlay : public RosterPlay {
  // Replaces the veteran's SetUp without calling it, so these tests have one trooper's beginnings
  // and no saved progress to build on.
  void SetUp() override { Boot(); }
};

TEST_F(NewRosterPlay, WhatTheFirstLevelPaysTrainsATrooperAndACoinPackArmsHim) {
  WinTheFirstLevel();
  Drive("until LevelUpScreen\nwait 7\ntap LevelUpScreen/Confirm\nuntil LobbyScreen\nwait 1");
  Drive("tap TopBar/Coin\ntap Pack2\ntap TestPurchase/Pay\ntap CoinShopScreen/Close\nwait 1");
  // Counted after the coin pack is paid for, so the differences at the end come only from the
  // training and the weapon.
  const int coins = Coins(), medals = Medals();

  VisitTrooper();
  // The price has to be read before training, since the next level has a price of its own.
  const int price = Team().Selected->UpgradeAmount(SkillValueType::Speed);
  const int level = Team().Selected->GetSkillLevel(SkillValueType::Speed);
  Drive("tap TrooperScreen/Speed\ntap SpeedInfo/Train\ntap ConfirmPanel/Confirm\ntap TrooperScreen/Shop");
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\ntap ConfirmPanel/Confirm\nwait 1");

  // Everything below is read after a restart, so the training, the weapon and both payments must
  // have been saved.
  Boot();
  EXPECT_EQ(Team().GetByKey("char01")->GetSkillLevel(SkillValueType::Speed), level + 1);
  EXPECT_EQ(Medals(), medals - price);
  EXPECT_EQ(WeaponOf("char01"), "wasp");
  EXPECT_EQ(Coins(), coins - 700);
}

TEST(WeaponWheel, AFlingStopsOnASlotThatHoldsAWeapon) {
  const struct {
    float angle, speed;
    int weapons;
    float finalRot;
    int slot;
  } kCases[] = {
      {45, 0, 15, 45, 0},     {56, 0, 15, 45, 0},       {57, 0, 15, 67.5f, 1}, {45, -15, 15, 90, 2},
      {350, -30, 15, 450, 2}, {45, 29, 15, -22.5f, 13},  // -42 snaps towards 0
      {45, 7, 15, 0, 14},     {10, -4, 15, 45, 0},      {45, -30, 3, 405, 0},  {45, 7, 3, -270, 2},
  };
  // The wheel has 16 places from 45 degrees on, 22.5 apart, and comes to rest near angle - speed *
  // 3. From 45 at speed -15 that is 90, slot 2. From 45 at speed 7 it is 24, nearest to slot 15,
  // which 15 weapons leave empty, so the wheel goes on the way it was turning to 0, slot 14. With
  // 3 weapons the same fling passes all the empty slots down to -270, slot 2.
  for (const auto& [angle, speed, weapons, finalRot, slot] : kCases) {
    SCOPED_TRACE(fmt::format("at {} with speed {}", angle, speed));
    float rest = CheckSnap(angle - speed * 3);
    int front = WeaponMove::FindComingSlot(rest);
    // Corrects both the resting angle and the slot in place, so the two keep describing the same
    // position.
    WeaponMove::CheckEmptySlots(speed, weapons, rest, front);
    EXPECT_EQ(rest, finalRot);
    EXPECT_EQ(front, slot);
  }
}

TEST_F(RosterPlay, ASwappedTrooperTakesTheSameSlotAndGoesIntoTheLevel) {
  GoToTable(3);
  EXPECT_EQ(AtTable(), (Keys{"char03", "char04", "char02"}));

  Drive("tap Slot2/Head\nuntil TrooperScreen");
  EXPECT_EQ(Team().Selected->TrooperKey, "char04");
  // A trooper who is already in the squad cannot be selected again, so the button is hidden for
  // him.
  EXPECT_FALSE(IsShown("TrooperScreen/Select"));
  Drive("tap TrooperScreen/Right");
  EXPECT_EQ(Team().Selected->TrooperKey, "char04") << "paging waits for the spin";
  Drive("wait 1\ntap TrooperScreen/Right");
  EXPECT_EQ(Team().Selected->TrooperKey, "char01");

  Drive("tap TrooperScreen/Select\nuntil TeamScreen");
  // The model drops char04 and adds char01 at the end, while the table puts char01 in the second
  // place, where char04 stood.
  EXPECT_EQ(Squad(), (Keys{"char03", "char02", "char01"}));
  EXPECT_EQ(AtTable(), (Keys{"char03", "char01", "char02"}));
  EXPECT_FALSE(IsShown("ShownTrooper"));

  // Leaving the gun shop reopens the screen for the trooper it shows, here the one outside the squad. Selecting him
  // then has nobody to swap out, and the squad keeps to its size.
  Drive("wait 1\ntap Slot2/Head\nuntil TrooperScreen\nwait 1\ntap TrooperScreen/Left");
  EXPECT_EQ(Team().Selected->TrooperKey, "char04");
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nback\nwait 0.5\ntap TrooperScreen/Select\nuntil TeamScreen");
  EXPECT_EQ(Squad(), (Keys{"char03", "char02", "char01"}));
  EXPECT_EQ(AtTable(), (Keys{"char03", "char01", "char02"}));

  Drive("wait 1\ntap TeamScreen/Start\nuntil HudScreen");
  EXPECT_EQ(Squad(), (Keys{"char03", "char02", "char01"}));
}

// A weapon bought for a trooper of the squad is in his hands at the table at once.
TEST_F(RosterPlay, AFigureAtTheTableHoldsTheWeaponJustBoughtForIt) {
  SetCoins(100000);
  GoToTable(2);
  // Kept across the visit to the shop: the figure that already stands at the table must change its
  // weapon, not a new one built later.
  const Ref<TeamTrooperView> figure = Shown("Slot1")->GetInChildren<TeamTrooperView>();
  ASSERT_EQ(figure->Vo()->TrooperKey, "char03");
  const std::string before = WeaponOf("char03");
  Drive("tap Slot1/Head\nuntil TrooperScreen\nwait 1\ntap TrooperScreen/Shop\nuntil GunShopPanel");
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\ntap ConfirmPanel/Confirm\nwait 1\nback\nuntil TeamScreen\nwait 1");
  // Without this the mesh check below would also pass if nothing had been bought.
  ASSERT_NE(WeaponOf("char03"), before);
  EXPECT_EQ(figure->WeaponModel->mesh.Name(), Get<IItemModel>().GetByKey(WeaponOf("char03"))->Asset->Model);
}

TEST_F(RosterPlay, AShortSquadIsWarnedAndAnEmptiedSlotHasNobodyToShow) {
  GoToTable(2);
  // The watch has to begin before any tap on Start, or an early event would go unnoticed.
  const auto& starts = Watch(BackendEvent::StartLevel);
  // Nobody is selected yet: the button is there, stands clear of Back and sends nobody away.
  const Rect eject = ScreenRectOf(*Shown("TeamScreen/Eject"));
  const Rect back = ScreenRectOf(*Shown("TeamScreen/Back"));
  EXPECT_GT(eject.min.x, back.max.x);
  Drive("tap TeamScreen/Eject\nwait 0.5");
  EXPECT_EQ(Squad(), (Keys{"char03", "char04"}));
  // Opening the troopers' screen and going back leaves char03 selected, which gives the eject
  // button somebody to send away.
  Drive("tap TeamScreen/Troopers\nuntil TrooperScreen\nback\nwait 1");
  Drive("tap TeamScreen/Eject");
  EXPECT_EQ(AtTable(), (Keys{"", "char04"}));
  EXPECT_EQ(Shown("TeamSlots/Slot1")->Get<TeamTrooperView>()->BodyModel->color, kBlack);

  Drive("tap TeamScreen/Start\ntap ConfirmPanel/Cancel\nwait 0.5");
  // Cancelling the warning about the short squad must not start the level.
  EXPECT_TRUE(starts.empty());
  Drive("tap Slot1/Head\nwait 1");
  ExpectPanels({"TeamScreen"});
  EXPECT_EQ(Team().Selected, nullptr);
  Drive("tap TeamScreen/Eject\nwait 0.5");
  EXPECT_EQ(Squad(), Keys{"char04"}) << "with nobody selected the eject button does nothing";

  // Confirming the same warning starts the level with the one trooper who is left.
  Drive("tap TeamScreen/Start\ntap ConfirmPanel/Confirm\nuntil HudScreen");
  EXPECT_EQ(Squad(), Keys{"char04"});
}

TEST_F(RosterPlay, AnEmptySquadCannotStartAndTheMapDisbandsTheSquad) {
  GoToTable(1);
  const auto& starts = Watch(BackendEvent::StartLevel);
  Drive(
      "tap TeamScreen/Troopers\nuntil TrooperScreen\nback\nwait 1\ntap TeamScreen/Eject\ntap TeamScreen/Start\nwait 1");
  // An empty squad is refused outright: no start event and no question, unlike the short squad,
  // which may go on after a confirmation.
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(IsOpen("ConfirmPanel"));

  Drive("tap TeamScreen/Troopers\ntap TrooperScreen/Select\nuntil TeamScreen\nwait 1");
  EXPECT_EQ(Squad(), Keys{"char01"});
  Drive("back\nuntil LevelScreen");
  // Going back to the map empties the squad in the model and takes the figures away: the table
  // gives an empty list, not a "" for each place.
  EXPECT_EQ(Squad(), Keys{});
  EXPECT_EQ(AtTable(), Keys{});
}

TEST_F(RosterPlay, PagingWrapsAndSelectingWithoutTheTrooperTheScreenWasOpenedForChangesNothing) {
  GoToTable(3);
  Drive("tap TeamScreen/Troopers\nuntil TrooperScreen\nwait 1");
  const auto owned = Team().List();
  // The position of the selected trooper among the owned ones, by which the wrap can be checked
  // without naming troopers.
  const auto at = [&] { return std::find(owned.begin(), owned.end(), Team().Selected) - owned.begin(); };
  const auto first = at();
  // As many steps as there are troopers, so the last one has to arrive back at the start: with
  // four, from index 0, the positions are 1, 2, 3 and 0.
  for (std::size_t step = 1; step <= owned.size(); ++step) {
    Drive("tap TrooperScreen/Right\nwait 1");
    EXPECT_EQ(at(), static_cast<long>((first + step) % owned.size()));
  }
  while (Team().GetAssignedByKey(Team().Selected->TrooperKey)) Drive("tap TrooperScreen/Left\nwait 1");

  // Takes away the trooper to be swapped out while the screen is open, so that Select has nobody
  // to replace.
  FindComponent<TrooperScreenView>()->SelectedTrooper->PlayerTrooper = nullptr;
  Drive("tap TrooperScreen/Select\nwait 0.5");
  // Exactly one error is expected, and the squad and the open screen must stay as they were.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("PlayerTrooper is null"));
  EXPECT_EQ(Squad(), (Keys{"char03", "char04", "char02"}));
  ExpectPanels({"TrooperScreen"});
}

TEST_F(RosterPlay, TrainingCostsThePriceShownAndIsSaved) {
  // Four medals pay for the first training, which costs 2, but not for the second, which costs 3.
  SetMedals(4);
  VisitTrooper();
  // Turning the confirmation down spends nothing, keeps the value at %54 and brings the model back
  // into view.
  Drive("tap TrooperScreen/Health\ntap HealthInfo/Train\ntap ConfirmPanel/Cancel\nwait 0.5");
  EXPECT_EQ(Medals(), 4);
  EXPECT_TRUE(IsShown("ShownTrooper"));
  EXPECT_EQ(TextOf("Health/Value"), "%54");

  Drive("tap HealthInfo/Train\ntap ConfirmPanel/Confirm\nwait 0.5");
  EXPECT_EQ(TextOf("Health/Value"), "%59");
  EXPECT_EQ(TextOf("TrooperScreen/Medals/Label"), "2");
  EXPECT_EQ(FindComponent<TrooperScreenView>()->UpgradeText->text,
            Get<ILocalizationService>().GetText("TrooperUpgradeInfo", 3))
      << "the next price";
  // With 2 medals left and a price of 3, the tap must not even ask for confirmation.
  Drive("tap HealthInfo/Train\nwait 0.5");
  EXPECT_FALSE(IsOpen("ConfirmPanel")) << "the next level costs 3";

  Boot();
  EXPECT_EQ(Team().GetByKey("char01")->GetSkillLevel(SkillValueType::Health), 2);
  EXPECT_EQ(Medals(), 2);
}

TEST_F(RosterPlay, TheLastLevelOfTheLastSkillIsRecordedOnce) {
  // Every skill stands at its last level except Attack, which is one short, so a single training
  // completes the trooper.
  for (auto& level : Team().GetByKey("char01")->Levels) level.Value = level.Type == SkillValueType::Attack ? 5 : 6;
  SetMedals(30);
  VisitTrooper();
  Drive("tap AttackBlue\ntap AttackInfo/Train\ntap ConfirmPanel/Confirm\nwait 0.5");
  EXPECT_FALSE(Shown("AttackInfo/Train")->Get<Button>()->interactable);
  EXPECT_EQ(FindComponent<TrooperScreenView>()->UpgradeText->text,
            Get<ILocalizationService>().GetText("MaxTrooperUpgrade",
                                                Team().GetByKey("char01")->UpgradeAmount(SkillValueType::Attack)));
  // The last training cost 10 of the 30 medals.
  EXPECT_EQ(Medals(), 20);
  EXPECT_EQ(Get<IStatisticModel>().GetStat(StatType::CompletelyUpgraded), 1);
  // The first tap on the row opened its info, and this second one closes it.
  Drive("tap AttackBlue");
  EXPECT_FALSE(IsShown("AttackInfo"));
}

TEST_F(RosterPlay, TheModelComesBackAfterAnAlertOnlyOnTheScreensThatShowIt) {
  VisitTrooper();
  // Each way starts where the one before it ended, so their order matters: the trooper's screen,
  // the gun shop, the settings opened after going back, and last the trooper's screen left
  // altogether.
  const std::pair<std::string, bool> ways[] = {{"wait 1", true},
                                               {"tap TrooperScreen/Shop", true},
                                               {"back\ntap TopBar/Settings", false},
                                               {"back\nwait 1\nback", false}};
  for (const auto& [way, shown] : ways) {
    Drive(way + "\nnet off\nuntil AlertPanel\nwait 0.2");
    // The alert hides the model in every case; what differs is whether it returns once the
    // connection does.
    EXPECT_FALSE(IsShown("ShownTrooper")) << way;
    Drive("net on\nwait 3");
    EXPECT_EQ(IsShown("ShownTrooper"), shown) << way;
  }
}

// The spin of a screen left and opened again at once is cut short by the new one, whose end alone frees the paging.
TEST_F(RosterPlay, AScreenOpenedAgainDuringItsSpinPagesOnlyOnceTheNewSpinEnds) {
  GoToTable(3);
  // The first visit is left after 0.3 seconds, well inside its spin, and the second begins at
  // once.
  Drive("tap Slot2/Head\nuntil TrooperScreen\nwait 0.3\nback\nuntil TeamScreen\ntap Slot2/Head\nuntil TrooperScreen");
  Drive("wait 0.75\ntap TrooperScreen/Right");
  EXPECT_EQ(Team().Selected->TrooperKey, "char04") << "the first spin has ended, this one has not";
  // 1.25 seconds after the screen opened again its own spin is over, and paging works.
  Drive("wait 0.5\ntap TrooperScreen/Right");
  EXPECT_EQ(Team().Selected->TrooperKey, "char01");
}

// A save can name a weapon copy that its inventory no longer holds: the trooper then shows no weapon and can be armed.
TEST_F(RosterPlay, ATrooperWhoseWeaponIsGoneFromTheInventoryCanStillBeArmed) {
  Team().GetByKey("char01")->WeaponInventoryId = 9'999;
  VisitTrooper();
  // With no weapon to be found, the screen shows no card at all.
  EXPECT_EQ(ShownCardOf("TrooperScreen"), "");
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 1.6");
  EXPECT_EQ(TextOf("Action/Label"), "Equip") << "the spare pistol";
  Drive("tap GunShopPanel/Action\nwait 1");
  ExpectPanels({"TrooperScreen"});
  // Equipping the spare stores an id that the inventory does hold, so the lookup by key works
  // again.
  EXPECT_EQ(WeaponOf("char01"), "glog");
}

TEST_F(RosterPlay, OnlyADragThatCrossesTheModelTurnsIt) {
  VisitTrooper();
  Drive("wait 1.5");
  const Vec2 screen = Screen::Size();
  // A signed difference from 0, so that a yaw of 359 degrees reads as -1 and the limits below hold
  // on both sides.
  const auto yaw = [] { return DeltaAngle(0, Shown("ShownTrooper")->Euler().y); };
  // Along the bottom of the screen, under the model: the yaw stays at the 1 degree it rests on.
  Driver().Drag(screen * Vec2(0.45f, 0.02f), screen * Vec2(0.55f, 0.02f));
  EXPECT_NEAR(yaw(), 1, 0.01);
  // Through the middle of the screen, over the model: a drag to the right turns the yaw down.
  Driver().Drag(screen * Vec2(0.47f, 0.5f), screen * Vec2(0.53f, 0.5f));
  EXPECT_LT(yaw(), -30);
}

TEST_F(RosterPlay, AModelHiddenUnderTheFingerForgetsThatDrag) {
  VisitTrooper();
  Drive("wait 1.5");
  const Vec2 screen = Screen::Size();
  const auto yaw = [] { return DeltaAngle(0, Shown("ShownTrooper")->Euler().y); };
  // The drag is built by hand, because the finger has to stay down while the model is hidden.
  InputFeed::MouseMove(screen * Vec2(0.47f, 0.5f));
  InputFeed::MousePress(MouseButton::Left, true);
  Frames(2);
  InputFeed::MouseMove(screen * Vec2(0.5f, 0.5f));
  Frames(2);
  // A dialog comes up while the finger turns the model, and the finger lifts over it.
  Dispatch(TrooperRotateEvent::DisableTrooper);
  Frames(1);
  // The finger lifts while the model is disabled, so the model has to drop the drag without being
  // there for the release.
  InputFeed::MousePress(MouseButton::Left, false);
  Frames(2);
  Dispatch(TrooperRotateEvent::ShowTrooper);

  // A finger beside the model, which first rests so that the model stops coasting, and then moves.
  InputFeed::MouseMove(screen * Vec2(0.45f, 0.02f));
  InputFeed::MousePress(MouseButton::Left, true);
  Frames(3);
  const float before = yaw();
  // Several small moves with the finger down: if the old drag were still held, the model would
  // follow them.
  for (const float x : {0.48f, 0.51f, 0.55f}) {
    InputFeed::MouseMove(screen * Vec2(x, 0.02f));
    Frames(1);
  }
  InputFeed::MousePress(MouseButton::Left, false);
  Frames(1);
  EXPECT_NEAR(yaw(), before, 0.01) << "a drag beside the model turned it";
}

TEST_F(RosterPlay, ATapOnTheShopAwayFromTheWheelKeepsTheColourBadge) {
  VisitTrooper();
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 1.6");
  const Ref<Object> badge = Shown("GunShopPanel/Badge");
  // Remembered from the opened shop and compared after the tap, so the test does not depend on the
  // badge's own size.
  const float shown = badge->LocalScale().x;
  EXPECT_GT(shown, 0);
  // The trooper's own weapon is at the front, so the button reads "Equipped" and does nothing.
  Drive("tap GunShopPanel/Action\nwait 1");
  EXPECT_FLOAT_EQ(badge->LocalScale().x, shown);
}

TEST_F(RosterPlay, ABoughtWeaponIsPaidForEquippedAndSaved) {
  // One coin short of the price of 700, which makes the first attempt to buy fail.
  SetCoins(699);
  VisitTrooper();
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 1.6");
  EXPECT_EQ(TextOf("Action/Label"), "Equipped");
  EXPECT_TRUE(IsShown("GunShopPanel/WeaponName")) << "the carried weapon is named like any other";
  EXPECT_EQ(TextOf("GunShopPanel/WeaponName"), Get<IItemModel>().GetByKey(WeaponOf("char01"))->Asset->Name);
  TurnWheel(4);
  EXPECT_EQ(TextOf("GunShopPanel/WeaponName"), "Tempest");
  EXPECT_EQ(TextOf("Action/Label"), "Locked");
  // Four slots on and three back leave the wheel one slot from the carried weapon.
  TurnWheel(-3);
  EXPECT_EQ(TextOf("Action/Label"), "700");

  // Without enough coins the button leads to the coin shop instead of the confirmation.
  Drive("tap GunShopPanel/Action\nuntil CoinShopScreen\nwait 0.5\nback");
  SetCoins(700);
  // Back from the coin shop the wheel starts at the carried weapon again, so it needs one more
  // turn to reach the wasp.
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\ntap ConfirmPanel/Confirm\nwait 1");
  ExpectPanels({"TrooperScreen"});
  EXPECT_EQ(ShownCardOf("TrooperScreen"), "wasp");

  Boot();
  EXPECT_EQ(WeaponOf("char01"), "wasp");
  // The full 700 were taken, and a purchase is possible down to the last coin.
  EXPECT_EQ(Coins(), 0);

  // The pistol it gave up is a spare now, and costs nothing to take back.
  VisitTrooper();
  Drive("tap TrooperScreen/Shop");
  TurnWheel(1);
  EXPECT_EQ(TextOf("Action/Label"), "Equip");
  Drive("tap GunShopPanel/Action\nwait 1");
  Boot();
  EXPECT_EQ(WeaponOf("char01"), "glog");
  // Taking the pistol back leaves the wasp owned but unused, not sold or lost.
  EXPECT_EQ(Get<IInventoryModel>().GetUnusedCountByKey("wasp"), 1);
}

// From the front round: the weapon the trooper carries, then the blue, the red and the green ones, each colour in the
// catalogue's order.
TEST_F(RosterPlay, TheWheelStartsAtTheCarriedWeaponAndGoesBlueRedGreen) {
  VisitTrooper();
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 1.6");
  const auto catalogue = Get<IItemModel>().GetListByType(ItemType::Weapon);
  // Gives a pair of colour rank and catalogue position. Pairs compare by the first part and then
  // by the second, so one comparison checks the order of the colours and the order within each.
  const auto place = [&](const std::string& key) {
    const auto item = std::ranges::find(catalogue, key, [](const auto& weapon) { return weapon->MetaKey; });
    // Indexed by the value of the skill type, with the lowest rank for the colour that comes first
    // on the wheel.
    constexpr int kRank[] = {/*Red*/ 1, /*Green*/ 2, /*Blue*/ 0};
    return std::pair(kRank[static_cast<int>((*item)->SkillType)], item - catalogue.begin());
  };
  // Sorted by slot number, whatever order the views come in. A slot used twice would keep only its
  // first weapon, and the size check below would notice.
  std::map<int, std::string> round;
  for (const auto& weapon : Shown("GunShopPanel")->GetAllInChildren<ShopItemView>()) {
    round.emplace(weapon->SlotId, weapon->MetaKey);
  }
  ASSERT_EQ(round.size(), catalogue.size());
  EXPECT_EQ(round.at(0), WeaponOf("char01"));
  std::set<int> colours{place(round.at(1)).first};
  // Starts at slot 2 and compares it with slot 1: the carried weapon in slot 0 stands outside the
  // order.
  for (auto slot = std::next(round.begin(), 2); slot != round.end(); ++slot) {
    EXPECT_LT(place(std::prev(slot)->second), place(slot->second))
        << "slots " << slot->first - 1 << " and " << slot->first;
    colours.insert(place(slot->second).first);
  }
  EXPECT_EQ(colours.size(), 3u) << "the catalogue has weapons of every colour";
}

TEST_F(RosterPlay, APurchaseAsksInItsOwnWordsAndAReleaseOverNothingLeavesTheWheelUnsnapped) {
  // The game is in Turkish here, yet the purchase dialog has to keep its English words.
  Drive("language tr");
  SetCoins(700);
  VisitTrooper();
  Drive("tap TrooperScreen/Shop");
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\nuntil ConfirmPanel");
  EXPECT_EQ(TextOf("ConfirmPanel/Title"), "Buy Item");
  EXPECT_EQ(TextOf("ConfirmPanel/Confirm/Label"), "Ok");
  EXPECT_EQ(TextOf("ConfirmPanel/Cancel/Label"), "Cancel");
  Drive("tap ConfirmPanel/Cancel\nwait 1");

  const Ref<Object> wheel = Shown("Wheel");
  const float rest = wheel->LocalEuler().z;
  const Vec2 hub = Shown("Hub")->Position();
  const Vec2 front = ScreenRectOf(*Shown("Front")).Center();
  InputFeed::MouseMove(front);
  InputFeed::MousePress(MouseButton::Left, true);
  Frames(2);
  // Ten degrees are less than half a slot of 22.5, so a snap would pull the wheel back to where it
  // rested and be seen below.
  InputFeed::MouseMove(hub + Vec2(AngleAxis(10.f, kForward) * Vec3(front - hub, 0)));
  Frames(8);
  const float dragged = wheel->LocalEuler().z;
  ASSERT_GT(std::abs(DeltaAngle(rest, dragged)), 5);
  // Moves the finger off the screen before it lifts, so that there is nothing under the release.
  InputFeed::MouseMove({-40, -40});
  Frames(1);
  InputFeed::MousePress(MouseButton::Left, false);
  Pass(1);
  EXPECT_NEAR(DeltaAngle(dragged, wheel->LocalEuler().z), 0, 0.01f) << "no fling and no snap";
  EXPECT_EQ(TextOf("GunShopPanel/WeaponName"), "Wasp");
}

// Left of the hub the finger's angle wraps round: a short fling across there turns the wheel a step, not laps.
TEST_F(RosterPlay, AFlingLeftOfTheHubTurnsTheWheelOnlyAsFarAsTheFingerWent) {
  VisitTrooper();
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 1.6");
  const Ref<Object> wheel = Shown("Wheel");
  const Vec2 hub = Shown("Hub")->Position();
  const float rest = wheel->LocalEuler().z;
  // The drag runs from 30 above the hub's height to 30 below it at 300 to the left, from about 174
  // to -174 degrees. That is a turn of some 11 degrees, but the plain difference of the two angles
  // is almost a full lap.
  InputFeed::MouseMove(hub + Vec2(-300, 30));
  InputFeed::MousePress(MouseButton::Left, true);
  Frames(2);
  for (int y = 30; y >= -30; y -= 15) {
    InputFeed::MouseMove(hub + Vec2(-300, y));
    Frames(1);
  }
  const float released = wheel->LocalEuler().z;
  ASSERT_GT(std::abs(DeltaAngle(rest, released)), 5) << "the finger took the wheel";
  InputFeed::MousePress(MouseButton::Left, false);
  float last = released, turned = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    // Adds up the turn of each frame, because laps would not show in a comparison of the first and
    // last angle.
    turned += std::abs(DeltaAngle(last, wheel->LocalEuler().z));
    last = wheel->LocalEuler().z;
  }
  EXPECT_LT(turned, 60);
}

// Two fingers lifted from Close in one frame close the coin shop once: the gun shop that sent the player there comes
// back, and the player is not thrown out to the room.
TEST_F(RosterPlay, TwoFingersLiftedFromCloseInOneFrameCloseTheShopOnce) {
  // With no coins, tapping the price opens the coin shop over the gun shop.
  SetCoins(0);
  VisitTrooper();
  Drive("tap TrooperScreen/Shop");
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\nuntil CoinShopScreen\nwait 1");
  const Vec2 close = ScreenRectOf(*Shown("CoinShopScreen/Close")).Center();
  InputFeed::FingerDown(1, close);
  InputFeed::FingerDown(2, close + Vec2(4, 0));
  Frames(2);
  // Both fingers go up with no frame between them, so the screen gets the two releases together.
  InputFeed::FingerUp(1, close);
  InputFeed::FingerUp(2, close + Vec2(4, 0));
  Frames(2);
  Drive("wait 1");
  ExpectPanels({"TrooperScreen", "GunShopPanel"});
}

TEST_F(RosterPlay, APurchaseEquipsWhatWasAskedForEvenIfTheWheelTurnsMeanwhile) {
  SetCoins(700);
  VisitTrooper();
  Drive("tap TrooperScreen/Shop");
  TurnWheel(1);
  Drive("tap GunShopPanel/Action\nuntil ConfirmPanel");
  // Puts the dialog out of the way, still unanswered, so that the wheel under it can be dragged.
  Shown("ConfirmPanel")->SetActive(false);
  TurnWheel(-1);
  EXPECT_EQ(TextOf("GunShopPanel/WeaponName"), "Sparrow");
  // Brings back the same dialog, the last child of Popups, with the purchase it was opened for.
  Shown("Popups")->Children().back()->SetActive(true);
  Drive("tap ConfirmPanel/Confirm\nwait 1");
  // The wheel shows another weapon by now, so the purchase must have kept the one it asked about.
  EXPECT_EQ(WeaponOf("char01"), "wasp");
}

TEST_F(RosterPlay, ASquadCanBePickedRightAfterALaunchWithEveryOpenLevelBeaten) {
  // Three stars for each result leave no open level unbeaten, and the save event hands this on to
  // the next boot.
  for (const auto& result : Player().Results) result->Star = 3;
  Dispatch(BaseGameEvent::SaveGame);
  Boot();
  Drive("tap LobbyScreen/Map\nuntil LevelScreen\nwait 1\ntap LevelScreen/Select\nuntil TeamScreen");
  EXPECT_EQ(Squad().at(0), "char03");
}

// The bar is drawn over every panel, so what of it still reaches into the screen lies over the loading screen, and then
// over the level's HUD if the level comes in before a slide would end.
TEST_F(RosterPlay, TheTopBarLeavesWithTheLoadingScreenAndNeverStandsOverTheLevel) {
  // Counts the direct children of the bar that reach into the screen. The y axis points up, so a
  // group that has slid out has its lower edge at or above the screen's height.
  const auto groupsInSight = [] {
    const Ref<Object> bar = Shown("TopBar");
    int inSight = 0;
    for (const WidgetInfo& widget : VisibleWidgets()) {
      if (widget.object->Parent() == bar && widget.screenRect.min.y < static_cast<float>(Screen::Height())) ++inSight;
    }
    return inSight;
  };
  GoToTable(1);
  EXPECT_GE(groupsInSight(), 3) << "the squad's screen shows coins, medals and the settings";
  Drive("tap TeamScreen/Start\nuntil LoadingScreen");
  // Checked as soon as the loading screen is up, again when the HUD appears and once more after 3
  // seconds, so a bar that leaves late or comes back is caught.
  EXPECT_EQ(groupsInSight(), 0);
  Drive("until HudScreen");
  EXPECT_EQ(groupsInSight(), 0);
  Drive("wait 3");
  EXPECT_EQ(groupsInSight(), 0);
}

TEST_F(RosterPlay, TheWheelsWeaponsKeepClearOfTheTopBarAndOfTheBottomEdge) {
  VisitTrooper();
  Drive("tap TrooperScreen/Shop\nuntil GunShopPanel\nwait 2");
  const auto weapons = Get<IItemModel>().GetListByType(ItemType::Weapon).size();
  // One round for each weapon: the first checks the wheel as it opens, the others after one more
  // slot each.
  for (std::size_t turn = 0; turn < weapons; ++turn) {
    SCOPED_TRACE(fmt::format("turned {}", turn));
    if (turn > 0) TurnWheel(1);
    EXPECT_GE(ExpectClearOfTopBar("GunShopPanel", "Plate"), 2);
    for (const WidgetInfo& widget : VisibleWidgets()) {
      if (widget.object->name != "Plate" || !widget.object->IsBelow(*Shown("GunShopPanel"))) continue;
      const Rect& plate = widget.screenRect;
      // A plate must lie wholly below the edge or wholly above it: one from -10 to 50 would be cut
      // and fails.
      EXPECT_TRUE(plate.max.y <= 0 || plate.min.y >= 0) << widget.object->Path() << " hangs over the bottom edge";
    }
  }
}

TEST_F(RosterPlay, TheTroopersHelpLeavesTheSkillRowsAndTheNameInSight) {
  // The comparisons are strict, so two boxes that only touch do not count as overlapping.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  for (const auto* language : {"en", "tr", "ar"}) {
    for (const int width : {960, 1280, 1680}) {
      Drive(fmt::format("language {}", language));
      Screen::Resize({width, 720});
      VisitTrooper();
      Drive("tap TrooperScreen/Help\nuntil InfoPanel\nwait 0.5");
      const Rect name = ScreenRectOf(*Shown("TrooperScreen/Name"));
      // At most two steps are read, and the loop ends sooner if the description is gone.
      for (int step = 0; IsShown("InfoPanel/Description") && step < 2; ++step) {
        SCOPED_TRACE(fmt::format("{} at {}, step {}", language, width, step + 1));
        // What the words cover, in the middle of their box.
        const auto label = Shown("InfoPanel/Description")->Get<Text>();
        const Rect box = ScreenRectOf(*label->object);
        const Vec2 units = label->object->Get<Widget>()->LocalRect().Size();
        // Measures the text at the width of its box, in the widget's own units, and scales it to
        // pixels. If a box of 60 units is 90 pixels high, the scale is 1.5, and a text of 200 by
        // 40 units reaches 150 and 30 pixels from the centre.
        const Vec2 half = label->Measure(units.x) * (box.Size().y / units.y) / 2.f;
        const Rect text{box.Center() - half, box.Center() + half};
        EXPECT_GE(text.min.x, 0);
        EXPECT_LE(text.max.x, static_cast<float>(width));
        EXPECT_FALSE(overlap(text, name)) << "the text covers the name";
        for (const std::string row : {"Medals", "Health", "Speed", "AttackBlue", "AttackGreen", "AttackRed"}) {
          // Rows that do not show for this trooper cannot be covered and are passed over.
          if (!IsShown("TrooperScreen/" + row)) continue;
          EXPECT_FALSE(overlap(text, ScreenRectOf(*Shown("TrooperScreen/" + row)))) << "the text covers " << row;
        }
        for (const std::string button : {"Close", "Next"}) {
          if (!IsShown("InfoPanel/" + button)) continue;
          EXPECT_FALSE(overlap(ScreenRectOf(*Shown("InfoPanel/" + button)), name)) << button << " covers the name";
        }
        if (IsShown("InfoPanel/Next")) Drive("tap InfoPanel/Next\nwait 0.5");
      }
      // Back to the lobby, because the next language or width visits the trooper from the room
      // again.
      Drive("tap InfoPanel/Close\nwait 0.5\nback\nuntil LobbyScreen\nwait 1");
    }
  }
}

TEST_F(RosterPlay, EveryScreenFitsInEveryLanguageAndShape) {
  for (const auto* language : {"en", "tr", "ar"}) {
    for (const int width : {960, 1280, 1680}) {
      SCOPED_TRACE(fmt::format("{} at {}", language, width));
      Drive(fmt::format("language {}", language));
      Screen::Resize({width, 720});
      GoToTable(2);
      // Pages to a trooper outside the squad of two, since the Select button tapped further down
      // shows only for such a one.
      Drive("tap TeamScreen/Troopers\nwait 1.2\ntap TrooperScreen/Left");
      // A tap on each row opens its info, so the screen is measured with different texts on it.
      for (const std::string row : {"Medals", "Health", "AttackRed"}) {
        Drive("tap TrooperScreen/" + row + "\nwait 0.2");
        ExpectPanelFits("TrooperScreen");
      }
      Drive("tap TrooperScreen/Shop");
      TurnWheel(4);
      ExpectPanelFits("GunShopPanel");
      Drive("back\nwait 0.5\ntap TrooperScreen/Select\nwait 1");
      ExpectPanelFits("TeamScreen");
      Drive("back\nuntil LevelScreen\nwait 1");
      ExpectPanelFits("LevelScreen");
      // Walks all the way back to the lobby, where GoToTable starts in the next round.
      Drive("back\nuntil LobbyScreen\nwait 2");
    }
  }
}

}  // namespace
}  // namespace game
