/*
 * Checks the player's data from the save to the models and the content tables behind them. The
 * first tests boot on a foreign, damaged or missing save; the next ones drive the inventory, the
 * team and trooper skills directly. The table tests walk the shipped tables for broken references,
 * then replace tables or scenes with faulty text and launch again. There a mistake has to be
 * reported with its place, and the stored save has to stay as it was.
 */
#include "game/core/localization/localization_service.h"
#include "game/model/achievements/achievement_service.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/save/save_service.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/squad/units/damage_taker.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using SaveTest = ModelTest;

TEST_F(SaveTest, AForeignSaveFillsEveryModel) {
  BootWithSave(SaveFixture("veteran.b64"));

  EXPECT_EQ(Player().Name, "Çağrı 7");
  // The balance joins the two amounts that the save keeps apart for one currency.
  EXPECT_EQ(Coins(), 5996 + 4263);
  EXPECT_EQ(Get<ITeamModel>().GetByKey("char03")->GetSkillLevel(SkillValueType::Range), 3);
  EXPECT_EQ(Get<IInventoryModel>().GetUnusedByKey("glog")->Id, 1000);
  EXPECT_EQ(Get<IResultModel>().GetTotalStarCount(), 18);
  EXPECT_EQ(Get<IAchievementService>().GetState("achievement7"), AchievementState::Completed);
  EXPECT_EQ(Stored().Stats->Map.Get("DeadEnemy"), 15);
}

TEST_F(SaveTest, AnUnreadableSaveIsKeptAndThePlayerStartsAfresh) {
  // The first text fails as Base64. The second is cut at 4000 characters, a whole number of
  // Base64's groups of four, so it can still decode and has to be refused for its contents.
  for (const std::string& damaged : {std::string("not Base64!"), SaveFixture("veteran.b64").substr(0, 4000)}) {
    BootWithSave(damaged);

    EXPECT_THAT(TakeErrors(), ElementsAre("AbstractBackEndService::GetData > Data Lost. Keep backing fields!"));
    EXPECT_EQ(Host().preferences->GetString(std::string(kSaveKey) + ".damaged"), damaged);
    EXPECT_EQ(Stored().Player->UserTroopers.size(), 1u);
    EXPECT_TRUE(Get<IResultModel>().GetById(1));
    // Each round starts without a kept copy, so the next one has to make its own.
    Host().preferences->DeleteKey(std::string(kSaveKey) + ".damaged");
  }
}

TEST_F(SaveTest, AMissingSaveOnARegisteredDeviceGivesTheStartingProfile) {
  Boot();
  SetCoins(7);
  Dispatch(BaseGameEvent::SaveGame);
  Get<ISaveService>().Clear();
  // Clearing removes what is stored, but the running game keeps its data, so the 7 coins are still
  // there. Only the next Boot finds no save and gives the starting 500.
  EXPECT_EQ(Get<ISaveService>().GetData().Player->Wallet.GroupList[0]->Amount, 7);
  Boot();

  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(Get<ITeamModel>().GetByKey("char01"));
}

using InventoryTest = ModelTest;

TEST_F(InventoryTest, AnIdThatIsZeroOrTakenGivesWayToAFreeOne) {
  Boot();
  auto& inventory = Get<IInventoryModel>();
  const auto rifle = Get<IItemModel>().GetByKey("m16");
  // Fixed ids make the expected numbers exact. The model has to be reset and loaded again to take
  // in changes made directly to the player's list.
  Player().Inventory[0]->Id = 1;
  Player().Inventory.push_back(std::make_shared<InventoryVo>(InventoryVo{70, "m16"}));
  inventory.Reset();
  inventory.Load();

  // Zero asks for an id, which is one above the highest, 71. A free id such as 72 is kept, while
  // the taken 70 is replaced by 73. A missing item adds nothing and returns 0.
  EXPECT_EQ(inventory.Add(rifle, 0), 71);
  EXPECT_EQ(inventory.Add(rifle, 72), 72);
  EXPECT_EQ(inventory.Add(rifle, 70), 73);
  EXPECT_EQ(inventory.Add(nullptr, 5), 0);
  EXPECT_EQ(inventory.GetUnusedCountByKey("m16"), 4);
  // Four rifles still give one key, as keys are not repeated.
  EXPECT_THAT(inventory.GetItemKeys(ItemType::Weapon), ElementsAre("m16"));

  // With the largest int taken, one above the highest would overflow. The model must look for a
  // gap instead, and since 1 is taken it finds 2.
  inventory.Add(rifle, std::numeric_limits<int>::max());
  inventory.Reset();
  inventory.Load();
  EXPECT_EQ(inventory.Add(rifle, 0), 2);
  // Neither bound may come back, so 1 is the only answer between 0 and 2; the draws are repeated
  // to catch a stray one.
  for (int draw = 0; draw < 30; ++draw) EXPECT_EQ(DrawInventoryId(0, 2), 1);

  inventory.RemoveByKey("m16");
  EXPECT_FALSE(inventory.GetById(70));
  // The player's list and the model must agree after a removal: what is left is the starting
  // weapon and whatever rifles the model still counts.
  EXPECT_EQ(std::ssize(Player().Inventory), 1 + inventory.GetCountByKey("m16"));
}

class TeamTest : public ModelTest {
 protected:
  static ITeamModel& Team() { return Get<ITeamModel>(); }

  // Puts a trooper into the squad with a body named after its key. The returned component lets a
  // test mark the trooper dead without a fight, and the name lets it tell who the captain is.
  static Ref<DamageTaker> Field(const std::string& key) {
    Team().Add(Get<ITrooperModel>().GetByKey(key));
    Team().Assign(key);
    const auto object = Object::Create(key);
    object->SetActive(false);
    Team().GetAssignedByKey(key)->TrooperObject = object;
    return object->Add<DamageTaker>();
  }
};

TEST_F(TeamTest, TheLastLivingMemberTakesOverFromADeadCaptain) {
  Boot();
  const std::array squad{Field("char02"), Field("char03"), Field("char04")};
  Team().SetCaptain(Team().AssignedList()[1]->TrooperObject);
  const auto& updates = Watch(GamePlayEvent::CaptainUpdated);
  EXPECT_EQ(Team().Captain()->name, "char03");

  // Asking for the captain after this death picks a new one: char02 and char04 are alive, and the
  // later of them in the squad takes over.
  squad[1]->IsDead = true;
  EXPECT_EQ(Team().Captain()->name, "char04");
  EXPECT_EQ(updates.size(), 2u);

  // With nobody left alive the last captain stays, and no further update is sent.
  squad[0]->IsDead = squad[2]->IsDead = true;
  EXPECT_EQ(Team().Captain()->name, "char04");
  EXPECT_EQ(updates.size(), 2u);
}

TEST_F(TeamTest, TheSquadHoldsEachOwnedTrooperOnce) {
  Boot();
  Field("char02");
  // The second char01 is a repeat and char08 is not owned, so neither adds a member beside char02.
  for (const auto* key : {"char01", "char01", "char08"}) Team().Assign(key);
  // Adding an owned trooper again must not bring a second weapon: two troopers, two items.
  Team().Add(Get<ITrooperModel>().GetByKey("char02"));
  EXPECT_EQ(Player().Inventory.size(), 2u);
  ASSERT_EQ(Team().AssignedList().size(), 2u);
  EXPECT_FALSE(Team().IsAllDead());

  Team().UnAssign("char02");
  EXPECT_FALSE(Team().GetByKey("char02")->IsAssigned);
  EXPECT_EQ(Team().AssignedList().at(0)->PlayerTrooper->TrooperKey, "char01");

  Team().Disband();
  // An empty squad counts as all dead. Disbanding clears the squad but leaves the trooper's own
  // assigned mark, unlike UnAssign above.
  EXPECT_TRUE(Team().IsAllDead());
  EXPECT_TRUE(Team().GetByKey("char01")->IsAssigned);
}

TEST(TrooperSkillTest, RangeFollowsAttackAndLevelsStopAtTheTablesEnd) {
  PlayerTrooperVo owned{.Levels = PlayerTrooperVo::StartingLevels(), .Trooper = std::make_shared<TrooperVo>()};
  owned.Trooper->UpgradeList = {
      {SkillValueType::Attack,
       {{.Value = 1, .UpgradeItemCount = 4}, {.Value = 2, .UpgradeItemCount = 9}, {.Value = 3}}},
      {SkillValueType::Range, {{.Value = 10}, {.Value = 20}, {.Value = 30}}},
  };

  EXPECT_TRUE(owned.UpgradeSkillLevel(SkillValueType::Attack));
  // Upgrading Attack has raised Range as well: from its first value, 10, to its second, 20.
  EXPECT_EQ(owned.GetSkillValue(SkillValueType::Range), 20);
  // The cost is read from the row of the level just reached, so it is now 9 and no longer 4.
  EXPECT_EQ(owned.UpgradeAmount(SkillValueType::Attack), 9);
  EXPECT_FALSE(owned.UpgradeSkillLevel(SkillValueType::Attack));
  EXPECT_FALSE(owned.UpgradeSkillLevel(SkillValueType::Attack));
  EXPECT_EQ(owned.GetTotalSkillLevel(), 7);

  // This entry holds the Attack level. A level beyond the three rows reads the value of the last
  // row, 3, and cannot be upgraded, but the number itself stays 99.
  owned.Levels[2].Value = 99;
  EXPECT_EQ(owned.GetSkillValue(SkillValueType::Attack), 3);
  EXPECT_FALSE(owned.UpgradeSkillLevel(SkillValueType::Attack));
  EXPECT_EQ(owned.GetSkillLevel(SkillValueType::Attack), 99);
}

using TablesTest = ModelTest;

// Walks the shipped tables and follows the references from row to row, so that a renamed or
// missing entry shows up here with its key.
TEST_F(TablesTest, WhateverARowNamesIsThere) {
  Boot();
  auto& texts = Get<ILocalizationService>();
  std::set<int> unlockLevels;
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    SCOPED_TRACE(trooper->MetaKey);
    EXPECT_TRUE(trooper->Asset && Get<IItemModel>().GetByKey(trooper->DefaultWeaponKey));
    EXPECT_NE(texts.GetText(trooper->MetaKey), "");
    // The insertion fails on a level seen before, so no two troopers may unlock at the same one.
    EXPECT_TRUE(unlockLevels.insert(trooper->UnlockLevel).second);
    for (const auto skill : EnumValues<SkillValueType>()) EXPECT_GT(trooper->GetSkillMaxLevel(skill), 1);
  }
  for (const auto& item : Get<IItemModel>().List()) {
    EXPECT_TRUE(item->Asset && Content::Has("sounds", item->Asset->AudioClip)) << item->MetaKey;
  }
  for (const auto style : EnumValues<SuitStyle>()) EXPECT_TRUE(Get<ITrooperModel>().GetSuitData(style));
  for (const auto type : EnumValues<EnemySuitType>()) EXPECT_TRUE(Get<ITrooperModel>().GetEnemyData(type));
  for (const auto type : EnumValues<CivilType>()) EXPECT_TRUE(Get<ITrooperModel>().GetCivilData(type));

  EXPECT_EQ(Get<IDailyRewardModel>().GetDailyRewards().size(), 15u);
  for (const auto& prize : Get<IDailyRewardModel>().GetDailyRewards()) {
    // A prize is pictured by the purchase row that shares its key, so that row must exist and pay
    // the same currency.
    const auto pictured = Get<IPurchaseModel>().GetByIdFromDataMap(prize->MetaKey);
    EXPECT_TRUE(pictured && pictured->Reward.CurrencyType == prize->CurrencyType) << prize->MetaKey;
  }
  for (const auto currency : {CurrencyType::Grenade, CurrencyType::Missile}) {
    for (const auto& offer : Get<IShopModel>().GetListByType(currency)) EXPECT_NE(texts.GetText(offer->MetaKey), "");
  }
  // The reset gives the player a full set of achievement states. The size is asserted first,
  // because the loop below would pass on an empty map.
  Get<IAchievementService>().Reset();
  ASSERT_EQ(Player().Achievements->size(), 26u);
  for (const auto& [id, state] : Player().Achievements.value()) {
    EXPECT_GT(Get<IAchievementService>().GetReward(id), 0) << id;
    EXPECT_FALSE(texts.GetText("Title_" + id).empty() || texts.GetText("Definition_" + id).empty()) << id;
  }
}

TEST_F(TablesTest, AMistakeInTheCampaignIsReportedWithItsPlaceAndCostsThePlayerNothing) {
  Boot();
  SetCoins(1234);
  // Saved before the tables are broken, so each failed launch has a stored amount that it could
  // spoil.
  Dispatch(BaseGameEvent::SaveGame);
  AddBlankPanel("AlertPanel");
  // Two missions of levels 1 and 2, and 3, with one mistake each time; 404 has no scene.
  constexpr auto kMissions = R"({"MetaIndex": 1, "FirstLevelId": 1, "UnlockStarCount": 0},
                                {"MetaIndex": 2, "FirstLevelId": 3, "UnlockStarCount": 3})";
  // Builds three level rows: the arguments are the tail of the first, the tail of the second and
  // the head of the third. A case passes only the part it breaks and keeps the defaults elsewhere.
  // Doubled braces come out of fmt as single ones.
  const auto levels = [](std::string_view first, std::string_view second = R"("NextLevelId": 0, "SlotIndex": 1)",
                         std::string_view third = R"("Id": 3, "MissionId": 2)") {
    return fmt::format(R"({{"Id": 1, "MissionId": 1, {}}}, {{"Id": 2, "MissionId": 1, {}}},
                          {{{}, "NextLevelId": 0, "SlotIndex": 0}})",
                       first, second, third);
  };
  // Level 1 leads to 2, where mission 1 ends, and level 3 stands alone in mission 2. The cases
  // with a faulty mission list use these rows, so nothing else is wrong.
  const auto sound = levels(R"("NextLevelId": 2, "SlotIndex": 0)");
  // Each case holds the missions, the level rows and the expected problem, with places counted
  // from 0. When levels 1 and 2 both take slot 1, the later row, LevelList[1], is named. When they
  // lead to each other, neither comes first, so the complaint is about the mission's FirstLevelId.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {kMissions,
       levels(R"("NextLevelId": 2, "SlotIndex": 0)", R"("NextLevelId": 0, "SlotIndex": 1)",
              R"("Id": 404, "MissionId": 2)"),
       "LevelList[2].Id: expected a scene \"level404\""},
      {kMissions, levels(R"("NextLevelId": 2)"), "LevelList[0]: expected a field \"SlotIndex\""},
      {kMissions, levels(R"("NextLevelId": 2, "SlotIndex": 1)"),
       "LevelList[1].SlotIndex: expected a place from 0 that no other level of mission 1 takes"},
      {kMissions, levels(R"("NextLevelId": 3, "SlotIndex": 0)"),
       "LevelList[0].NextLevelId: expected 0 or the id of another level of mission 1"},
      {kMissions, levels(R"("NextLevelId": 2, "SlotIndex": 0)", R"("NextLevelId": 1, "SlotIndex": 1)"),
       "MissionList[0].FirstLevelId: expected the first of the levels of mission 1"},
      {kMissions,
       levels(R"("NextLevelId": 2, "SlotIndex": 0)", R"("NextLevelId": 0, "SlotIndex": 1)",
              R"("Id": 3, "MissionId": 5)"),
       "LevelList[2].MissionId: expected the MetaIndex of a mission"},
      {kMissions,
       levels(R"("NextLevelId": 2, "SlotIndex": 0)", R"("NextLevelId": 0, "SlotIndex": 1)",
              R"("Id": 2, "MissionId": 2)"),
       "LevelList[2].Id: expected a level id that no other row has"},
      {R"({"MetaIndex": 1, "FirstLevelId": 1, "UnlockStarCount": 0},
          {"MetaIndex": 3, "FirstLevelId": 3, "UnlockStarCount": 3})",
       sound, "MissionList[1].MetaIndex: expected a number from 1 to 2 that no other mission has"},
      {R"({"MetaIndex": 1, "UnlockStarCount": 0}, {"MetaIndex": 2, "FirstLevelId": 3, "UnlockStarCount": 3})", sound,
       "MissionList[0]: expected a field \"FirstLevelId\""},
  };
  for (const auto& [missions, levelRows, problem] : cases) {
    SCOPED_TRACE(problem);
    AddContent("tables/MissionData.json",
               fmt::format(R"({{"MissionList": [{}], "LevelList": [{}]}})", missions, levelRows));
    Launch();
    ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
    EXPECT_THAT(TakeErrors(), testing::Contains(AllOf(HasSubstr("tables/MissionData"), HasSubstr(problem))));
    // A launch that stops at the alert must leave the stored coins alone.
    EXPECT_EQ(Stored().Player->Wallet.GroupList[0]->Amount, 1234);
  }

  // The same missions with sound rows load normally, which shows that the cases above failed
  // through their one mistake and not through the shared text.
  AddContent("tables/MissionData.json", fmt::format(R"({{"MissionList": [{}], "LevelList": [{}]}})", kMissions, sound));
  Boot();
  EXPECT_EQ(Get<IMissionModel>().GetLevelById(2)->SlotIndex, 1);
}

TEST_F(TablesTest, ACampaignWithoutMissionsOrLevelsIsOnlyWarnedOf) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"MissionList": [{"MetaIndex": 1, "FirstLevelId": 1, "UnlockStarCount": 0}], "LevelList": []})",
       "No level found!"},
      {R"({"MissionList": [], "LevelList": [{"Id": 1, "MissionId": 1, "NextLevelId": 0, "SlotIndex": 0}]})",
       "No mission found!"},
  };
  for (const auto& [table, warning] : cases) {
    SCOPED_TRACE(warning);
    AddContent("tables/MissionData.json", table);
    Boot();
    EXPECT_THAT(logged, testing::Contains(warning));
    // Even when a row for level 1 exists, it cannot be found without a mission to belong to.
    EXPECT_FALSE(Get<IMissionModel>().GetLevelById(1));
  }
}

TEST_F(TablesTest, AQuestOrRewardOfALevelIsReadWithItsIdAndPlace) {
  AddCampaign({{0, {1}}});
  AddContent("scenes/level1.json", R"({"mission": {"MaxTrooper": 1, "StarDownLimit": 1, "StarUpLimit": 2,
    "RewardList": [{"Id": 7, "CurrencyType": "Coin", "Count": 5}],
    "QuestList": [{"Id": 12, "MetaOrder": 2, "QuestType": "GoTo", "MetaKey": "b"},
                  {"Id": 11, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "a"}]}})");
  Boot();
  const LevelVo& level = *Get<IMissionModel>().GetLevelById(1);
  // Quest 12 comes first although its MetaOrder is 2: the list keeps the order of the file. The
  // level id is not in the scene's quest and reward rows, so it has to be filled in on reading.
  EXPECT_EQ(std::tuple(level.QuestList[0]->Id, level.QuestList[0]->MetaOrder, level.QuestList[0]->LevelId),
            std::tuple(12, 2, 1));
  EXPECT_EQ(std::tuple(level.RewardList[0].Id, level.RewardList[0].LevelId), std::tuple(7, 1));

  AddBlankPanel("AlertPanel");
  // The order numbers must run from 1 to the number of quests, so a second quest with order 1 is
  // refused and the allowed range reads 1 to 2. Ids only have to differ within the level.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "a"},
          {"Id": 2, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "b"})",
       "mission.QuestList[1].MetaOrder: expected a number from 1 to 2 that no other quest of the level has"},
      {R"({"Id": 1, "MetaOrder": 1, "QuestType": "GoTo", "MetaKey": "a"},
          {"Id": 1, "MetaOrder": 2, "QuestType": "GoTo", "MetaKey": "b"})",
       "mission.QuestList[1].Id: expected a number that no other quest of the level has"},
      {R"({"Id": 1, "QuestType": "GoTo", "MetaKey": "a"})", "mission.QuestList[0]: expected a field \"MetaOrder\""},
  };
  for (const auto& [quests, problem] : cases) {
    SCOPED_TRACE(problem);
    AddContent("scenes/level1.json",
               fmt::format(R"({{"mission": {{"MaxTrooper": 1, "StarDownLimit": 1, "StarUpLimit": 2,
                                            "QuestList": [{}]}}}})",
                           quests));
    Launch();
    ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
    EXPECT_THAT(TakeErrors(), testing::Contains(AllOf(HasSubstr("level1"), HasSubstr(problem))));
  }
}

// Granted unarmed, the trooper would stay so in the save after the table was mended.
TEST_F(TablesTest, ATrooperWhoseWeaponIsMissingIsReportedAndNotGrantedUnarmed) {
  Boot();
  // Level 2 is enough for char02 to be granted at the next start, so the launch with the broken
  // table is the one that would hand him out.
  Player().Level = 2;
  Dispatch(BaseGameEvent::SaveGame);
  const std::string table = Content::ReadBytes("tables", "TrooperData");
  std::string broken = table;
  const std::size_t row = broken.find(R"("MetaKey": "char02")");
  const std::size_t weapon = broken.find(R"("DefaultWeaponKey": "glog")", row);
  // A failed search returns the largest size_t, so this also stops the test when the row or the
  // weapon is not found. Otherwise the weapon must come before char03's key, or the edit would hit
  // another trooper.
  ASSERT_LT(weapon, broken.find(R"("MetaKey": "char03")"));
  broken.replace(weapon, std::string_view(R"("DefaultWeaponKey": "glog")").size(), R"("DefaultWeaponKey": "nosuch")");
  AddContent("tables/TrooperData.json", broken);
  AddBlankPanel("AlertPanel");
  Launch();
  ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::AllOf(HasSubstr("char02"), HasSubstr("expected an item \"nosuch\""))));
  const SavedPlayer saved = Stored();
  ASSERT_TRUE(saved.Player);
  for (const auto& owned : saved.Player->UserTroopers) EXPECT_NE(owned->TrooperKey, "char02");

  // With the original table back, the trooper withheld before must now arrive together with his
  // weapon.
  AddContent("tables/TrooperData.json", table);
  Boot();
  const auto granted = Get<ITeamModel>().GetByKey("char02");
  ASSERT_TRUE(granted);
  const auto armed = Get<IInventoryModel>().GetById(granted->WeaponInventoryId);
  ASSERT_TRUE(armed);
  EXPECT_EQ(armed->ItemKey, "glog");
}

}  // namespace
}  // namespace game
