/*
 * Boots the game, waits for the purchase service and binds the local commands to requests of its
 * own, so that a test can dispatch a request and read the outcome from watched events, balances
 * and the save. Other tests go past the commands: they hand records straight to the models through
 * Reset and Load, or bind the cloud save service by hand. Watch records from the moment it is
 * called, so a list has to be opened before the step it is to catch.
 */
#include "game/core/records/records.h"
#include "game/core/services/purchase_service.h"
#include "game/model/config/config_model.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/unbound/dummy_cloud_save_service.h"
#include "game/model/unbound/local_commands.h"
#include "platform/desktop/stand_ins/store_stand_in.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

enum class Request { BuyItem, CollectGrenade, EquipItem, BuyBullets, GrantCoins, Train };

class UnboundModelTest : public ModelTest {
 protected:
  UnboundModelTest() {
    Boot();
    // One test calls Buy on this service as its first step, so the fixture waits here until it is
    // ready.
    PassUntil([] { return Get<IPurchaseService>().IsInitialized(); });
    Context& root = *Context::Root();
    root.On<LocalBuyItemCommand>(Request::BuyItem);
    root.On<LocalCollectGrenadeCommand>(Request::CollectGrenade);
    root.On<LocalEquipItemCommand>(Request::EquipItem);
    root.On<LocalPurchaseBulletCommand>(Request::BuyBullets);
    root.On<LocalPurchaseCoinCommand>(Request::GrantCoins);
    root.On<LocalUpgradeTrooperSkillCommand>(Request::Train);
  }
};

TEST_F(UnboundModelTest, TheLocalRequestsAnswerWithoutSaving) {
  const auto& saves = Watch(BaseGameEvent::SaveGame);
  const auto& bought = Watch(BackendEvent::SuccessfullyBought);
  // An unknown key is passed over without an event: of the two requests only the one for the m16
  // is counted below.
  Dispatch(Request::BuyItem, "no such item");
  Dispatch(Request::BuyItem, "m16");
  EXPECT_EQ(bought.size(), 1u);
  const int rifle = Get<IInventoryModel>().GetByKey("m16").at(0)->Id;
  EXPECT_TRUE(rifle >= 1'000 && rifle < 99'999'999) << rifle;

  const auto& equipped = Watch(ServerResponseEvent::EquipItemSuccess);
  // The equip request carries nothing but the item's id, so the trooper has to be selected before
  // it is sent.
  Get<ITeamModel>().Selected = Player().UserTroopers.at(0);
  Dispatch(Request::EquipItem, rifle);
  const auto change = equipped.at(0).As<GiveItemResponseVo>();
  EXPECT_EQ(std::pair(change.NewItemId, change.OldItemId), std::pair(rifle, Player().Inventory[0]->Id));

  const auto& collected = Watch(GamePlayEvent::ItemCollected);
  Dispatch(Request::CollectGrenade);
  EXPECT_EQ(collected.at(0).As<CollectData>().Type, CollectibleType::Grenade);

  const auto& trained = Watch(ServerResponseEvent::TrainSuccess);
  Dispatch(Request::Train, SkillValueType::Speed);
  EXPECT_EQ(trained.at(0).As<SkillValueType>(), SkillValueType::Speed);
  // Checked last, so that it covers buying, equipping, collecting and training together.
  EXPECT_THAT(saves, IsEmpty());
}

TEST_F(UnboundModelTest, BulletsCostWholeCoinsOrLeadToTheCoinShop) {
  Get<IPurchaseModel>().Add(
      std::make_shared<PurchaseVo>(PurchaseVo{.Id = "box", .Price = 300.9f, .Reward = {CurrencyType::Bullet, 40}}));
  Get<IGameModel>().LevelRunning = true;  // Or the wallet would open the shop itself.
  // A request without an id must do nothing: it neither opens the coin shop nor adds bullets to
  // the 40 counted at the end.
  Dispatch(Request::BuyBullets);
  Dispatch(Request::BuyBullets, "box");
  Frames(3);
  EXPECT_FALSE(IsOpen("CoinShopScreen"));

  // The fraction of the price is dropped, so the first box cost 300 and left 200 coins. That is
  // too little for a second one, which opens the coin shop and changes neither balance.
  Dispatch(Request::BuyBullets, "box");
  Drive("until CoinShopScreen 1");
  EXPECT_EQ(std::pair(Coins(), Wallet().GetBalance(CurrencyType::Bullet)), std::pair(200, 40));
}

TEST_F(UnboundModelTest, TheLastPaidOrderIsGrantedOnceAndLeavesAdsOn) {
  Get<IPurchaseService>().Buy("pcoin1");
  ASSERT_TRUE(PassUntil([&] { return Desktop().Store().OnScreen(); }));
  Desktop().Store().End(platform::StoreStandIn::Outcome::Paid);
  Pass(1);
  // Clears whatever the order has brought so far, so that the sums below come from the dispatched
  // requests alone. RemoveAds is reset for the same reason.
  SetCoins(0);
  Settings().RemoveAds = false;

  Dispatch(Request::GrantCoins);
  // The second request finds nothing left to grant: the balance stays at 2000 and does not become
  // 4000.
  Dispatch(Request::GrantCoins);
  EXPECT_EQ(Stored().Player->Wallet.GroupList[0]->Amount, 2000);
  EXPECT_EQ(Coins(), 2000);
  EXPECT_FALSE(Settings().RemoveAds);
}

TEST_F(UnboundModelTest, TheCloudSaveHasItsOwnKeyAndClearsEveryPreference) {
  Context::Root()->Bind<DummyCloudSaveService, AbstractSaveService>();
  ISaveService& cloud = Get<AbstractSaveService>();
  // Loading needs a template first and throws without one. With an empty template and nothing
  // stored, the loaded data has no player.
  EXPECT_THROW(cloud.LoadData(), std::logic_error);
  cloud.SetTemplate({});
  cloud.LoadData();
  EXPECT_FALSE(cloud.GetData().Player);

  Player().Name = "Aloft";
  cloud.SaveGame(Get<IPlayerModel>());
  cloud.LoadData();
  EXPECT_EQ(cloud.GetData().Player->Name, "Aloft");
  // The cloud save went under its own key, so the local save still has the empty name.
  EXPECT_EQ(Stored().Player->Name, "");

  const auto& cleared = Watch(SaveEvent::Cleared);
  cloud.Clear();
  EXPECT_EQ(cleared.size(), 1u);
  // Clear goes further than SaveGame: it removes the local save's key as well as the cloud's.
  EXPECT_FALSE(Host().preferences->HasKey("Cloud") || Host().preferences->HasKey(kSaveKey));
}

TEST_F(UnboundModelTest, MissionsThatAreHandedInOpenAtHalfTheStarsOfTheOneBefore) {
  MissionGroupVo group;
  // Each row gives a mission, its first level id and its number of levels, so the ids run on
  // without a gap: 1 to 8, 9 to 11, and 12.
  for (const auto [mission, first, count] : {std::array{1, 1, 8}, {2, 9, 3}, {3, 12, 1}}) {
    group.MissionList.push_back(std::make_shared<MissionVo>(MissionVo{.MetaIndex = mission, .FirstLevelId = first}));
    for (int id = first; id < first + count; ++id)
      group.LevelList.push_back(std::make_shared<LevelVo>(LevelVo{.Id = id, .MissionId = mission}));
  }
  auto& missions = Get<IMissionModel>();
  missions.Reset();
  missions.Load(group);
  // At three stars a level, mission 1 holds 8 * 3 = 24 stars, and half of them is 12.
  EXPECT_EQ(missions.GetById(2)->UnlockStarCount, 12);
  // 28 is the 24 stars of mission 1 plus 4, which is half of mission 2's 9 stars rounded down.
  EXPECT_EQ(missions.GetById(3)->UnlockStarCount, 28);
}

TEST_F(UnboundModelTest, CataloguesThatAreHandedInTakeThePlaceOfTheTables) {
  auto& items = Get<IItemModel>();
  const ItemGroupVo rifleOnly{{std::make_shared<ItemVo>(ItemVo{.MetaKey = "m16"})}};
  items.Reset();
  items.Load(rifleOnly);
  EXPECT_TRUE(items.GetByKey(items.GetRandomWeaponKey())->Asset);
  EXPECT_THAT(TakeErrors(), Contains("glog")) << "a picture without an item is only reported";
  // A second Load without a Reset in between is refused, which is why every catalogue here is
  // reset first.
  EXPECT_THROW(items.Load(rifleOnly), ContentError);

  auto& troopers = Get<ITrooperModel>();
  const TrooperGroupVo reversed{{troopers.List().rbegin(), troopers.List().rend()}};
  troopers.Reset();
  troopers.Load(reversed);
  // The list keeps the order it was handed in: char01 was at the front and is now at the back.
  EXPECT_EQ(troopers.List().back(), troopers.GetByKey("char01"));

  const auto row = [](const char* key, CurrencyType reward) {
    return std::make_shared<PurchaseDataVo>(PurchaseDataVo{.MetaKey = key, .Price = 150, .Reward = {reward, 3}});
  };
  const PurchaseGroupVo products{
      {row("pcoin1", CurrencyType::Medal), row("pcoin2", CurrencyType::Grenade), row("plain", CurrencyType::Grenade)}};
  Get<IPurchaseModel>().Reset();
  Get<IPurchaseModel>().Load(products);
  Get<IShopModel>().Reset();
  Get<IShopModel>().Load(products);
  // The row never set a type. Loading filled it in from the reward, although the id speaks of
  // coins.
  EXPECT_EQ(products.PurchaseList[0]->Type, PurchaseType::Medal);
  EXPECT_FALSE(Get<IShopModel>().GetById("pcoin1") || Get<IShopModel>().GetById("plain"));
  EXPECT_EQ(Get<IShopModel>().GetListByType(CurrencyType::Grenade).at(0)->LocalizedCurrency, "150");
}

TEST_F(UnboundModelTest, APlayerAndAConfigurationThatAreHandedInAreTakenOnce) {
  auto& config = Get<IConfigModel>();
  config.Reset();
  // The rounds differ in every value, so a second load that got through would show as 2, 20 and
  // 200. Unlike the items, a repeated load is ignored here and does not throw.
  for (const int n : {1, 2}) {
    Get<IPlayerModel>().Load(std::make_shared<SettingsVo>(SettingsVo{.UserId = n}), std::make_shared<PlayerVo>());
    config.Load({.ReviveCost = n, .ScoreList = {{ScoreType::EnemyDead, 10 * n}}, .XpList = {{1, 100 * n}}});
  }
  EXPECT_EQ(Host().preferences->GetInt("UserId"), 1);
  EXPECT_THAT((std::array{config.GetReviveCost(), config.GetScoreByType(ScoreType::EnemyDead), config.GetRequiredXp()}),
              ElementsAre(1, 10, 100));
}

}  // namespace
}  // namespace game
