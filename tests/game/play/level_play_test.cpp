// A level played by touch alone. Only the wounds are dealt from outside.

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "game/level/cameras/level_camera.h"
#include "game/level/cameras/map_camera.h"
#include "game/level/collectibles/collectible.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/offer.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"
#include "game/squad/units/damage_taker.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "tests/game/ui/level/hud_fixture.h"
#include "tests/game/ui/panel_fit.h"

using namespace game;
using testing::ElementsAre;

namespace {

// Adds the steps that several tests share to the HUD fixture: fetching a drop, checking that play
// goes on undisturbed, and measuring a walk. Portraits are numbered from 1 and bodies from 0, so
// Portrait1 belongs to Body(0).
class LevelPlayTest : public HudFixture {
 protected:
  /// Waits for a supply drop to land, and walks over all of it.
  void CollectDrop() {
    ASSERT_TRUE(PassUntil([] { return static_cast<bool>(FindComponent<Collectible>()); }, 20));
    // The wait above ends at the first pickup that exists. Two more seconds let the rest of the
    // drop come down before the list is taken.
    Pass(2);
    for (const auto& pickup : FindComponents<Collectible>()) {
      // The list is taken once, and walking to one pickup can collect another on the way, so each
      // reference is tested before use. The captain's own height is put into the target to keep it
      // on the ground he walks on.
      if (pickup) TapAt(WithY(pickup->object->Position(), Captain()->Position().y));
      Pass(2);
    }
  }

  void ExpectPlaying() {
    // Gives a panel that the last step closed a few frames to go away before the list of panels is
    // read.
    Frames(3);
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Get<IGameModel>().IsPaused);
    EXPECT_FALSE(Driver().Named("HudScreen/Medals").empty());
  }

  /// How far the captain gets in a second.
  float Dash(Vec3 towards) {
    const Vec3 from = Captain()->Position();
    TapAt(towards);
    Pass(1);
    // This is the straight line between two positions, not the path walked. The target has to be
    // further away than a second's walk, or the captain arrives early and the result comes out too
    // small.
    return Distance(from, Captain()->Position());
  }
};

TEST_F(LevelPlayTest, EachCaptainBringsHisOwnSkillAndItsOwnCoolDown) {
  // The arguments are coins, grenades, missiles and the size of the squad.
  LandWith(0, 0, 0, 4);
  EXPECT_EQ(Label("Portrait4/NamePlate"), Label("Squad/NamePlate")) << "the first captain is marked";

  Drive("tap Portrait1/Select\n tap HudScreen/Skill");
  EXPECT_EQ(Captain(), Body(0).object);
  Kill(2);
  EXPECT_EQ(Body(2).GetNormalizedHealth(), 1) << "the shield covers the whole squad";

  Drive("tap Portrait2/Select");
  // Measured before the skill is used, as the yardstick for the dash that follows it.
  const float walked = Dash(At(7, 7));
  // The four seconds let the first walk end, so that both dashes start from a standstill.
  Drive("wait 4\n tap HudScreen/Skill");
  EXPECT_GT(Dash(At(7, 11)), walked * 1.2f);

  // The shield was used more than six seconds ago, one for each dash and four of waiting, and has
  // 29 left to recharge. This tap therefore does nothing, and the damage below gets through.
  Drive("tap Portrait1/Select\n tap HudScreen/Skill");
  EXPECT_EQ(Label("Shield"), "<size=26>29");
  Body(0).Damage(Body(0).InitialHealth() / 2, true, false);
  // A full bar fills 0.52 of the image, as the check after the healing shows, so half the health
  // comes to about 0.25.
  EXPECT_NEAR(Driver().Named("Portrait1/Health")[0]->Get<Image>()->fillAmount, 0.25f, 0.01f);

  Drive("wait 2\n tap Portrait4/Select");
  EXPECT_EQ(Label("HealthDrop"), "1");
  const auto& drops = Watch(GamePlayEvent::SendCollectibleForPachute);
  Drive("tap HudScreen/Skill");
  EXPECT_TRUE(PassUntil([] { return Body(0).GetNormalizedHealth() == 1; })) << "the pack falls on the captain";
  EXPECT_EQ(Driver().Named("Portrait1/Health")[0]->Get<Image>()->fillAmount, 0.52f);
  // Long enough for the shield's remaining 29 seconds too, which is why its label reads ready
  // further down.
  Drive("wait 36\n tap HudScreen/Skill");
  EXPECT_EQ(drops.size(), 1u) << "one pack for each medic";

  Drive("tap Portrait1/Select");
  EXPECT_EQ(Label("Shield"), "<size=26><sprite name=ok>");
  Drive("tap HudScreen/Skill");
  // The shield works a second time once it has recharged, where the tap during the cool-down had
  // no effect.
  EXPECT_TRUE(Body(0).GodMod);
}

TEST_F(LevelPlayTest, ThrowablesLandWhereTheyAreDroppedAndAreSavedAsSpent) {
  LandWith(0, 2, 3);
  const auto& grenades = Watch(TrooperEvent::ThrowGrenade);
  const auto& strikes = Watch(GamePlayEvent::AirStrike);
  const auto& moves = Watch(TrooperEvent::Move);

  Drive("drag GrenadeSlot HudScreen/Map");
  EXPECT_TRUE(grenades.empty()) << "dropped on the HUD";
  DragTo("GrenadeSlot", At(7, 7));
  ASSERT_EQ(grenades.size(), 1u);
  // The drop point is read back from a position on the screen, so it is compared with a margin of
  // one unit and not exactly.
  EXPECT_LT(Distance(grenades[0].As<Vec3>(), At(7, 7)), 1);
  EXPECT_EQ(Label("GrenadeSlot/Stock"), "1");

  DragTo("MissileSlot", At(7, 6));
  Pass(8);
  // The second drag comes after about eight seconds and is refused, the third after about ten and
  // is accepted. The refused one costs nothing: of three missiles, one is left in the save.
  DragTo("MissileSlot", At(7, 6));
  EXPECT_EQ(strikes.size(), 1u) << "it recharges for ten seconds";
  Pass(2);
  DragTo("MissileSlot", At(7, 6));
  EXPECT_EQ(strikes.size(), 2u);
  EXPECT_EQ(FindComponent<LevelCamera>()->y, 30);
  // A drag that starts on a slot must not be taken for an order to walk as well.
  EXPECT_TRUE(moves.empty());
  ExpectPlaying();

  // Booting again loads the player from the save, so the balances below are what was stored and
  // not what was left in memory.
  Boot();
  EXPECT_EQ(Balance(CurrencyType::Grenade), 1);
  EXPECT_EQ(Balance(CurrencyType::Missile), 1);
}

TEST_F(LevelPlayTest, BoughtGrenadesComeByParachuteAndMissilesAtOnce) {
  LandWith(700, 0, 0);
  Drive("hold GrenadeSlot 0.5\n tap Offer2/Buy\n tap ConfirmPanel/Cancel\n wait 0.2");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", "AmmunitionShopScreen"));
  EXPECT_EQ(Time::Scale(), 0);
  // Cancelling the confirmation costs nothing and leaves the shop open with time stopped.
  EXPECT_EQ(Balance(CurrencyType::Coin), 700);
  EXPECT_EQ(ExpectClearOfTopBar("HudScreen", "Medals"), 1) << "the coins show over the shop";

  Drive("tap Offer2/Buy\n tap ConfirmPanel/Confirm");
  ExpectPlaying();
  // The coins are spent, but the grenades count in the slot only once the squad has picked them
  // up. The missile bought below is there at once.
  EXPECT_EQ(Label("GrenadeSlot/Stock"), "0");
  CollectDrop();
  EXPECT_EQ(Label("GrenadeSlot/Stock"), "3");
  EXPECT_FALSE(Driver().Reach("TopBar/Coin")) << "it would cover the HUD";

  Drive("tap GrenadeSlot\n tap Offer3/Buy\n tap ConfirmPanel/Confirm");
  ExpectPlaying();
  EXPECT_EQ(Label("MissileSlot/Stock"), "1");

  Drive("tap HudScreen/Pause\n tap PauseScreen/Quit\n until LobbyScreen");
  EXPECT_EQ(Time::Scale(), 1);
  Boot();
  // Offer2 cost 270 and Offer3 cost 350, which leaves 80 coins.
  EXPECT_EQ(Balance(CurrencyType::Coin), 700 - 270 - 350);
  EXPECT_EQ(Balance(CurrencyType::Grenade), 3);
  EXPECT_EQ(Balance(CurrencyType::Missile), 1);
}

// What was paid for is the squad's from then on: a throw while the drop falls, and the level's end, settle the wallet
// with it though nobody picked it up.
TEST_F(LevelPlayTest, GrenadesPaidForAreKeptThoughTheirDropWasNeverPickedUp) {
  // The first word names the round and also decides below whether the squad falls or walks to the
  // exit; the second holds the steps from there to the lobby.
  const std::vector<std::pair<std::string, std::string>> waysOut = {
      {"quit", "tap HudScreen/Pause\n tap PauseScreen/Quit\n until LobbyScreen"},
      {"lose",
       "until CountDownScreen\n tap CountDownScreen/Close\n until FailScreen 2\n tap FailScreen/Quit\n "
       "until LobbyScreen 20"},
      {"win", "until SuccessScreen\n wait 7\n tap SuccessScreen/Confirm\n until LobbyScreen 20"},
  };
  for (const auto& [way, steps] : waysOut) {
    SCOPED_TRACE(way);
    // In the map @ is where the squad lands and X is the target. At takes the column first and
    // then the row, both from 0, so X is At(3, 1).
    LandWith(700, 1, 0, 1, R"({
      "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "GotoExtractionPoint"}]},
      "map": [".......", "...X...", ".......", ".......", ".......", ".......", "...@...", "......."],
      "quests": [{"targets": ["X"]}]
    })");
    // Without this an interstitial could come between the end of the level and the lobby and hold
    // up the steps.
    Get<IPlayerModel>().Settings->RemoveAds = true;
    Drive("tap GrenadeSlot\n tap Offer2/Buy\n tap ConfirmPanel/Confirm\n wait 0.5");
    // Spends the one grenade the squad landed with while the bought ones are still falling. This
    // throw must not make the wallet forget them.
    DragTo("GrenadeSlot", At(5, 6));
    EXPECT_EQ(Label("GrenadeSlot/Stock"), "0");
    if (way == "lose") Kill(0);
    if (way == "win") ASSERT_TRUE(WalkTo(At(3, 1)));
    // If the drop had landed, the squad might have picked it up, and the round would prove nothing
    // about grenades left behind.
    EXPECT_FALSE(FindComponent<Collectible>()) << "the drop is still in the air";
    Drive(steps);
    Boot();
    EXPECT_EQ(Balance(CurrencyType::Coin), 700 - 270);
    // One grenade brought along, three bought and one thrown make three, whichever way the level
    // ended.
    EXPECT_EQ(Balance(CurrencyType::Grenade), 3);
  }
}

TEST_F(LevelPlayTest, EveryPopUpStopsTimeAndEveryWayOutStartsItAgain) {
  LandWith(0, 1, 1);
  // Each row holds the way in, the panel it opens and the way out. Where a tap on the same panel
  // follows the back key, the key must have left that panel open.
  const std::array<std::array<std::string, 3>, 7> visits{{
      {"tap HudScreen/Pause", "PauseScreen", "back\n tap PauseScreen/Resume"},
      {"back", "PauseScreen", "tap PauseScreen/Resume"},
      {"tap HudScreen/Map", "MapScreen", "tap MapScreen/Back"},
      {"tap HudScreen/Map", "MapScreen", "back"},
      {"tap GrenadeSlot", "AmmunitionShopScreen", "tap AmmunitionShopScreen/Close"},
      {"tap MissileSlot", "AmmunitionShopScreen", "back"},
      {"tap HudScreen/Help", "InfoPanel", "back\n tap InfoPanel/Next\n tap InfoPanel/Close"},
  }};
  for (const auto& [way, panel, wayOut] : visits) {
    SCOPED_TRACE(way + ", then " + wayOut);
    Drive(way + "\n wait 0.3");
    // Losing the focus asks for a pause while another panel already holds the game. Nothing may be
    // added to the panels yet.
    Driver().session.SetFocused(false);
    Driver().session.SetFocused(true);
    Pass(0.3);
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", panel));
    EXPECT_EQ(Time::Scale(), 0);
    // The map has a camera of its own, which must be off again as soon as the map is gone.
    EXPECT_EQ(MapCamera::main()->IsEnabled(), panel == "MapScreen");
    Drive(wayOut);
    // The pause that the lost focus asked for stood still with the game, and comes once it goes on.
    Drive("wait 0.3");
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", "PauseScreen"));
    Drive("tap PauseScreen/Resume");
    ExpectPlaying();
  }

  // A tap, or a hold of half a second, opens the shop in these tests; a hold of 0.2 seconds is
  // neither and leaves the game running.
  Drive("hold GrenadeSlot 0.2");
  ExpectPlaying();
  Drive("tap HudScreen/Pause\n tap PauseScreen/TryAgain\n tap HudScreen/Skip\n wait 2");
  ExpectPlaying();
  // Landing counts as the first play and trying again as the second.
  EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Plays, 2);
}

TEST_F(LevelPlayTest, TheSettingsAndTheCoinShopLeadBackToThePopUpTheyCameFrom) {
  LandWith(99, 0, 0);
  // Each row holds the way to the detour, the screen it ends on, the pop-up that must be back
  // after one press of the back key, and the way out from there.
  const std::array<std::array<std::string, 4>, 4> detours{{
      {"tap HudScreen/Map\n tap MapScreen/Settings", "SettingsScreen", "MapScreen", "back"},
      {"back\n wait 1\n tap TopBar/Settings", "SettingsScreen", "PauseScreen", "tap Resume"},
      {"tap GrenadeSlot\n wait 1\n tap TopBar/Coin", "CoinShopScreen", "AmmunitionShopScreen", "back"},
      {"tap GrenadeSlot\n tap Offer1/Buy\n tap ConfirmPanel/Confirm", "CoinShopScreen", "AmmunitionShopScreen", "back"},
  }};
  for (const auto& [way, detour, panel, wayOut] : detours) {
    SCOPED_TRACE(way);
    Drive(way + "\n until " + detour + "\n wait 1\n back\n wait 1");
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", panel));
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(MapCamera::main()->IsEnabled(), panel == "MapScreen");
    Drive(wayOut);
    ExpectPlaying();
  }
  EXPECT_EQ(Balance(CurrencyType::Coin), 99);
}

TEST_F(LevelPlayTest, ABackPressWhileAPanelIsOnItsWayLeavesThePopUpThatAskedForIt) {
  LandWith(500, 0, 0);
  const std::array<std::array<std::string, 4>, 3> asks{{
      {"tap GrenadeSlot\n wait 1\n tap Offer2/Buy", "AmmunitionShopScreen", "ConfirmPanel",
       "tap ConfirmPanel/Cancel\n tap AmmunitionShopScreen/Close"},
      {"tap HudScreen/Map\n wait 1\n tap MapScreen/Settings", "MapScreen", "SettingsScreen", "back\n wait 1\n back"},
      {"tap HudScreen/Pause\n wait 1\n tap TopBar/Settings", "PauseScreen", "SettingsScreen",
       "back\n wait 1\n tap PauseScreen/Resume"},
  }};
  for (const auto& [way, asker, panel, wayOut] : asks) {
    SCOPED_TRACE(way);
    // No wait stands between the last tap and the back key, so the key arrives while the new panel
    // is still opening. It must close neither that panel nor the one below it.
    Drive(way + "\n back\n wait 1");
    EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", asker, panel));
    EXPECT_EQ(Time::Scale(), 0);
    Drive(wayOut);
    ExpectPlaying();
  }
}

TEST_F(LevelPlayTest, AnAdBringsAFallenSquadBack) {
  LandWith(0, 0, 0, 2);
  // The order matters: the countdown's ad brings back the trooper who fell last, here Body(0), and
  // leaves the other one down.
  Kill(1);
  Kill(0);
  Drive("ad reward\n tap CountDownScreen/Watch\n wait 1");
  ExpectPlaying();
  EXPECT_FALSE(Body(0).IsDead) << "the last to fall";
  EXPECT_TRUE(Body(1).IsDead);
  // The countdown's revive gives pauses back at once.
  Drive("back\n until PauseScreen 1\n tap PauseScreen/Resume\n wait 1");
  ExpectPlaying();

  // For a moment after a portrait's ad the back key pauses nothing.

  Drive("ad reward\n tap Portrait2/Revive\n wait 1\n back");
  ExpectPlaying();
  EXPECT_FALSE(Body(1).IsDead);
  EXPECT_EQ(Get<IGameModel>().TeamCount, 2);
  // A squad with a revived member must also walk again, not just count two.
  EXPECT_GT(Dash(At(7, 8)), 3);
  Drive("wait 2\n back\n until PauseScreen 1");
}

// The countdown is gone once its button is pressed, so a refusal would otherwise lose the level with nothing said.
TEST_F(LevelPlayTest, ACountdownReviveWithNoAdToShowSaysWhyBeforeTheLevelIsLost) {
  LandWith(0, 0, 0);
  Kill(0);
  Drive("until CountDownScreen");
  // Both lines are needed: the first makes new loads fail, the second takes away ads that were
  // loaded before.
  Desktop().Ads().loadsFail = true;
  Desktop().Ads().ExpireLoadedAds();
  Drive("tap CountDownScreen/Watch\n wait 3");
  EXPECT_THAT(Driver().PanelNames(), ElementsAre("HudScreen", "AlertPanel"));
  EXPECT_EQ(Label("AlertPanel/Description"), Get<ILocalizationService>().GetText("ReviveNoAd"));
  EXPECT_EQ(Time::Scale(), 0) << "nothing happens behind it";
  // The level is lost only after the alert has been confirmed, since time stands still behind it.
  Drive("tap AlertPanel/Confirm\n until FailScreen 2");
  EXPECT_TRUE(Body(0).IsDead);
  EXPECT_FALSE(Get<IGameModel>().AdActive);
}

// The countdown runs on whatever happens: a press that comes after it ran out finds the level already lost.
TEST_F(LevelPlayTest, ARevivePressedAfterTheCountdownRanOutComesTooLate) {
  // The countdown lasts ten seconds, so the rounds press half a second before its end and half a
  // second after it.
  for (const double wait : {9.5, 10.5}) {
    SCOPED_TRACE(wait);
    const bool inTime = wait < 10;
    LandWith(0, 0, 0);
    Kill(0);
    Drive("until CountDownScreen");
    // The button's place is taken while it is still on the screen. After 10.5 seconds it could no
    // longer be looked up, but the same spot can still be tapped.
    const auto watch = Driver().Reach("CountDownScreen/Watch");
    ASSERT_TRUE(watch);
    Pass(wait);
    EXPECT_EQ(IsOpen("CountDownScreen"), inTime);
    Driver().Tap(*watch);
    EXPECT_EQ(Desktop().Ads().OnScreen().has_value(), inTime);
    if (inTime) {
      Drive("ad reward\n wait 1");
      EXPECT_FALSE(Body(0).IsDead);
    } else {
      Drive("until FailScreen 1.5");
      EXPECT_EQ(Label("FailScreen/Reason"), "Timin tamamı düştü.");
      EXPECT_TRUE(Body(0).IsDead);
    }
  }
}

TEST_F(LevelPlayTest, ALostLevelIsTriedAgainWithWhatWasLeft) {
  LandWith(50, 2, 0);
  DragTo("GrenadeSlot", At(7, 6));
  Kill(0);
  Drive("until CountDownScreen\n wait 3.5");
  // 3.5 of the ten seconds are gone, and the 6.5 that remain are shown rounded up.
  EXPECT_EQ(Label("CountDownScreen/Seconds"), "7");
  // The twenty seconds on the pause screen do not count. Six more of play leave half a second,
  // shown as 1.
  Drive("tap HudScreen/Pause\n wait 20\n tap PauseScreen/Resume\n wait 6");
  EXPECT_EQ(Label("CountDownScreen/Seconds"), "1");
  Drive("until FailScreen 2\n wait 0.1");
  EXPECT_EQ(Label("FailScreen/Reason"), "Timin tamamı düştü.");
  EXPECT_EQ(Time::Scale(), 0);

  Drive("ad reward\n tap FailScreen/TryAgain\n tap HudScreen/Skip\n wait 2.5");
  ExpectPlaying();
  EXPECT_EQ(Body(0).GetNormalizedHealth(), 1);
  // Two grenades were brought and one was thrown before the squad fell. Trying again does not give
  // it back.
  EXPECT_EQ(Label("GrenadeSlot/Stock"), "1");

  Kill(0);
  Drive("tap CountDownScreen/Close\n tap FailScreen/Quit\n until LobbyScreen");
  EXPECT_EQ(Time::Scale(), 1);
  Boot();
  EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Plays, 2);
  EXPECT_FALSE(Get<IResultModel>().GetById(kLevelId)->IsLevelCompleted);
  EXPECT_EQ(Balance(CurrencyType::Coin), 50);
  EXPECT_EQ(Balance(CurrencyType::Grenade), 1);
}

// An interstitial is due each time; only a player who bought the removal of ads leaves without one.
TEST_F(LevelPlayTest, QuittingALostLevelShowsAnAdUnlessAdsWereRemoved) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed);
    LandWith(0, 0, 0);
    Get<IPlayerModel>().Settings->RemoveAds = removed;
    // An hour on the virtual clock makes the interstitial due in both rounds, so that RemoveAds
    // alone makes the difference.
    Desktop().virtualClock->Advance(3600);
    Kill(0);
    Drive("until CountDownScreen\n tap CountDownScreen/Close\n until FailScreen 2\n tap FailScreen/Quit\n wait 0.5");
    EXPECT_EQ(Desktop().Ads().OnScreen().has_value(), !removed);
    Drive("ad skip\n until LobbyScreen 20");
  }
}

// The cheapest of the offers that share an id is the one listed.
TEST_F(LevelPlayTest, TheShopListsEachOfferOnce) {
  LandWith(500, 0, 0);
  const auto cheaper = Get<IShopModel>().GetById("grenade1");
  const auto dearer = Get<IShopModel>().GetById("grenade3");
  // The test rests on these prices: if they were equal or the other way round, the checks at the
  // end would look for the wrong offer.
  ASSERT_TRUE(cheaper && dearer && cheaper->Price < dearer->Price);
  // Changes the shop's own record, so it has to happen before the screen opens and builds its
  // list.
  dearer->Id = cheaper->Id;
  Drive("hold MissileSlot 0.5\n wait 0.5");
  std::vector<std::string> prices;
  for (const Ref<Object>& offer : Driver().Named("AmmunitionShopScreen/Buy")) {
    prices.push_back(offer->Find("Label")->Get<Text>()->text);
  }
  EXPECT_EQ(prices.size(), 5u);
  EXPECT_THAT(prices, testing::Contains(fmt::format("{}<sprite name=coin_yellow>", cheaper->Price)));
  // This holds as long as no other offer in the list has the dearer one's price.
  EXPECT_THAT(prices, testing::Not(testing::Contains(fmt::format("{}<sprite name=coin_yellow>", dearer->Price))));
}

TEST_F(LevelPlayTest, AWinShowsWhatItPaidAndLeadsToTheLobbyAfterTheAd) {
  LandWith(10, 0, 0, 1, R"({
    "mission": {"QuestList": [{"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "GotoExtractionPoint"}], "StarDownLimit": 200,
                "RewardList": [{"Id": 1, "CurrencyType": "Coin", "Count": 70}]},
    "map": [".......", "...X...", ".......", ".......", "...$...", ".......", "...@...", "......."],
    "quests": [{"targets": ["X"]}]
  })");
  const int medals = Balance(CurrencyType::Medal);
  // The squad starts on row 6, so the walk to row 3 crosses the $ on row 4 and picks it up.
  ASSERT_TRUE(WalkTo(At(3, 3)));
  EXPECT_EQ(Label("HudScreen/Medals"), "<sprite=6> 1/3");
  WalkTo(At(3, 1));
  Drive("until SuccessScreen\n wait 5.7");
  // The screen brings its parts in one after another. The button is not there after 5.7 seconds
  // but can be tapped a second later.
  EXPECT_FALSE(Driver().Reach("SuccessScreen/Confirm")) << "it comes last";
  EXPECT_EQ(Label("SuccessScreen/LevelName"), "Bölüm 90");
  EXPECT_EQ(Label("SuccessScreen/Score"), "250");
  EXPECT_EQ(Driver().Named("SuccessScreen/Star").size(), 2u);
  EXPECT_EQ(Label("SuccessScreen/Coins"), "70");
  // The screen shows what the level added, not the balance, so the medals held before are
  // subtracted.
  EXPECT_EQ(Label("SuccessScreen/Medals"), std::to_string(Balance(CurrencyType::Medal) - medals));

  const auto& lobbies = Watch(SystemEvent::OpenLobby);
  Drive("wait 1\n tap SuccessScreen/Confirm\n wait 1");
  EXPECT_TRUE(Desktop().Ads().OnScreen());
  // The ad holds the lobby back: the event comes only once the ad has been closed.
  EXPECT_TRUE(lobbies.empty());
  Drive("ad skip\n until LobbyScreen");
  EXPECT_EQ(lobbies.size(), 1u);
  EXPECT_EQ(Time::Scale(), 1);

  Boot();
  EXPECT_EQ(Get<IResultModel>().GetById(kLevelId)->Star, 2);
  // The 10 coins brought along and the reward of 70.
  EXPECT_EQ(Balance(CurrencyType::Coin), 80);
}

}  // namespace
