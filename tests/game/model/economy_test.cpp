/*
 * Tests how coins and other currencies are earned, spent and saved, through the wallet, the
 * store's packs, item and ammunition purchases, and the daily prize machine. A test boots the
 * game, dispatches the events that ask for a purchase or prize, and reads the result from the
 * models, from watched events or from the stored save; a second Boot shows what survives a
 * restart. The prize tests build on the same fixture but swap in their own prize table and move
 * the virtual clock, so that the size of a prize reveals where in the table it was drawn.
 */
#include "game/core/records/records.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/services/purchase_service.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/inventory_model.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"
#include "game/model/view/view_model.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/stand_ins/store_stand_in.h"
#include "tests/game/model/model_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EconomyTest : public ModelTest {
 protected:
  // The coin shop and the alert get blank panels, since these tests look at the requests to open
  // them and not at what they show.
  EconomyTest() {
    AddBlankPanel("CoinShopScreen");
    AddBlankPanel("AlertPanel");
  }

  // Keeps the order of the requests and any repeats, so that an ElementsAre check also catches a
  // panel asked for twice.
  static std::vector<std::string> PanelNames(const std::vector<Event>& requests) {
    std::vector<std::string> names;
    for (const Event& request : requests) names.push_back(request.As<std::shared_ptr<IPanelVo>>()->Name);
    return names;
  }

  // Goes into the shop model of the running game, so call it after Boot.
  static void Offer(const std::string& id, float price, CurrencyVo reward) {
    Get<IShopModel>().Add(std::make_shared<PurchaseVo>(PurchaseVo{.Id = id, .Price = price, .Reward = reward}));
  }
};

TEST_F(EconomyTest, APaymentTakesEarnedCoinsFirstOrNothingAtAll) {
  Boot();
  struct Case {
    int earned, bought, price;
    bool paid;
    int earnedAfter, boughtAfter;
  };
  CurrencyVo& balance = *Player().Wallet.GroupList[0];
  // Earned coins go first and bought coins cover the rest: a price of 60 against 30 and 50 takes
  // all 30 and then 30 more, leaving 0 and 20. A negative earned amount neither pays nor reduces
  // what the bought coins can pay, so 45 leaves -10 and 5. A price of 81 exceeds the total of 80
  // and takes nothing, and prices of zero or less are refused.
  for (const Case c : {Case{100, 5, 100, true, 0, 5},
                       {30, 50, 60, true, 0, 20},
                       {-10, 50, 45, true, -10, 5},
                       {30, 50, 81, false, 30, 50},
                       {30, 50, 0, false, 30, 50},
                       {30, 50, -5, false, 30, 50}}) {
    balance.Amount = c.earned;
    balance.PurchasedAmount = c.bought;
    EXPECT_EQ(Wallet().Withdraw({CurrencyType::Coin, c.price}), c.paid) << c.price;
    EXPECT_EQ(std::pair(balance.Amount, balance.PurchasedAmount), std::pair(c.earnedAfter, c.boughtAfter)) << c.price;
  }
  // Only the three payments that went through are counted: 100 + 60 + 45.
  EXPECT_EQ(Player().Wallet.SpendMap.Get(CurrencyType::Coin), 205);

  // The last case left 80 coins, so this sum would overflow an int; the balance has to stop at the
  // maximum instead.
  Wallet().Add(CurrencyType::Coin, std::numeric_limits<int>::max());
  EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
}

TEST_F(EconomyTest, OnlyALackOfCoinsOutsideALevelOpensTheCoinShop) {
  Boot();
  ASSERT_TRUE(PassUntil([] { return Get<IPurchaseService>().IsInitialized(); }));
  const auto& requests = Watch(ScreenEvent::OpenPanel);

  Wallet().Withdraw({CurrencyType::Medal, 1});
  Wallet().Withdraw({CurrencyType::Bullet, 1});
  // The new profile holds 500 coins, so 501 is one too many. During a level the shortage opens no
  // panel, and the recommendation still names the bullets asked for before it.
  Get<IGameModel>().LevelRunning = true;
  Wallet().Withdraw({CurrencyType::Coin, 501});
  EXPECT_THAT(requests, IsEmpty());
  EXPECT_EQ(Get<IGameModel>().RecomendedCurrencyType, PurchaseType::Bullet);

  Get<IGameModel>().LevelRunning = false;
  Wallet().Withdraw({CurrencyType::Coin, 501});
  EXPECT_THAT(PanelNames(requests), ElementsAre("CoinShopScreen"));
}

TEST_F(EconomyTest, TheCoinShopWaitsForAStoreThatIsDown) {
  Launch();
  // Switched off straight after Launch, before the lobby is up, so the store is already down when
  // the game reaches for it. The five packs and their price then have to come from somewhere other
  // than the store.
  Desktop().Store().available = false;
  ASSERT_TRUE(PassUntil([] { return FindScene("lobby") && !IsOpen("LoadingScreen"); }));
  Pass(2);
  const auto packs = Get<IPurchaseModel>().GetListByType(PurchaseType::Coin);
  ASSERT_EQ(packs.size(), 5u);
  EXPECT_EQ(packs[1]->LocalizedCurrency, "5.99 TL");

  const auto& requests = Watch(ScreenEvent::OpenPanel);
  const auto& loaders = Watch(ScreenEvent::ShowLoader);
  // With game time stopped, the wait for the store must still run out, so it cannot depend on
  // scaled time.
  Time::SetScale(0);
  Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);
  // A second shortage during the wait must not start another one: a single loader and a single
  // alert are expected below.
  Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);
  // The two steps bracket the time limit: nothing at 7.9 seconds, the alert by 8.4.
  Pass(7.9);
  EXPECT_THAT(requests, IsEmpty());
  Pass(0.5);
  ASSERT_THAT(PanelNames(requests), ElementsAre("AlertPanel"));
  EXPECT_NE(requests[0].As<std::shared_ptr<ConfirmPanelVo>>()->Description, "");
  EXPECT_EQ(loaders.size(), 1u);

  // Going to the shop while the store is down does not open it at once; the request follows when
  // the store is back. The pack count is checked again because the store's return must not list
  // the packs twice.
  Get<IViewModel>().ChangeScreen("CoinShopScreen");
  Pass(1);
  Desktop().Store().available = true;
  Pass(5);
  EXPECT_THAT(PanelNames(requests), ElementsAre("AlertPanel", "CoinShopScreen"));
  EXPECT_EQ(Get<IPurchaseModel>().GetListByType(PurchaseType::Coin).size(), 5u);
}

// The unknown pcoin9 stands between two known products, so pcoin2 shows that the listing ends at
// the gap and does not skip over it. The second round repeats the report by hand and expects the
// same single pack and one new error, with nothing added twice.
TEST_F(EconomyTest, TheStoresOffersStopAtAProductWithoutARowAndEachReportTriesAgain) {
  AddContent("tables/StoreCatalog.json", R"({"Products": [
    {"Id": "pcoin1", "Type": "Consumable"}, {"Id": "pcoin9", "Type": "Consumable"}, {"Id": "pcoin2", "Type": "Consumable"}
  ]})");
  Boot();
  ASSERT_TRUE(PassUntil([] { return Get<IPurchaseService>().IsInitialized(); }));
  const auto packs = [] {
    std::vector<std::string> ids;
    for (const auto& offer : Get<IPurchaseModel>().GetListByType(PurchaseType::Coin)) ids.push_back(offer->Id);
    return ids;
  };
  const auto missing = "You also have to add all product to PurchaseData file in resources pcoin9";
  for (int report = 0; report < 2; ++report) {
    if (report > 0) Dispatch(PurchaseEvent::DataReady);
    EXPECT_THAT(packs(), ElementsAre("pcoin1")) << report;
    EXPECT_THAT(TakeErrors(), ElementsAre(missing)) << report;
  }
  EXPECT_EQ(Get<IPurchaseModel>().GetById("pcoin1")->LocalizedCurrency, "$0.99") << "the store's own price";
}

TEST_F(EconomyTest, ACoinPackIsGrantedAndSavedWhenTheStoreIsPaid) {
  Boot();
  ASSERT_TRUE(PassUntil([] { return Get<IPurchaseService>().IsInitialized(); }));
  // A completed purchase of an unknown product must not bring the benefits of a real one, such as
  // the removal of ads.
  Dispatch(PurchaseEvent::Completed, Product{.id = "unknown"});
  EXPECT_FALSE(Settings().RemoveAds);

  Get<IPurchaseService>().Buy("pcoin2");
  ASSERT_TRUE(PassUntil([&] { return Desktop().Store().OnScreen(); }));
  Desktop().Store().End(platform::StoreStandIn::Outcome::Paid);
  Pass(1);
  // The restart drops what was only in memory, so the coins and the flag below must come from the
  // save.
  Boot();

  EXPECT_EQ(Coins(), 500 + 4500);
  EXPECT_TRUE(Settings().RemoveAds);
}

TEST_F(EconomyTest, BuyingAndEquippingSaveWhatTheirListenersChange) {
  Boot();
  const auto& bought = Watch(BackendEvent::SuccessfullyBought);
  // The unknown key must pass without a success event, which leaves one event for the two
  // requests.
  Dispatch(BackendEvent::BuyItem, "no such item");
  Dispatch(BackendEvent::BuyItem, "m16");
  EXPECT_EQ(bought.size(), 1u);
  ASSERT_EQ(Stored().Player->Inventory.size(), 2u);
  EXPECT_EQ(Stored().Stats->Map.Get("BoughtItems"), 1);
  const int rifle = Get<IInventoryModel>().GetUnusedByKey("m16")->Id;

  const auto trooper = Get<ITeamModel>().GetByKey("char01");
  const int pistol = trooper->WeaponInventoryId;
  const auto& answers = Watch(ServerResponseEvent::EquipItemSuccess);
  Actor wheel;
  // This listener changes the trooper only when the answer arrives. The save must therefore be
  // written after the listeners have run, or the stored trooper would still carry the pistol.
  wheel.Listen(Context::Root(), ServerResponseEvent::EquipItemSuccess,
               [&](GiveItemResponseVo answer) { trooper->WeaponInventoryId = answer.NewItemId; });
  // With no trooper selected the request gets no answer; the same request with one selected gives
  // the single answer counted below.
  Get<ITeamModel>().Selected = nullptr;
  Dispatch(BackendEvent::EquipItem, rifle);
  Get<ITeamModel>().Selected = trooper;
  Dispatch(BackendEvent::EquipItem, rifle);

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].As<GiveItemResponseVo>().OldItemId, pistol);
  EXPECT_EQ(Stored().Player->UserTroopers[0]->WeaponInventoryId, rifle);
}

TEST_F(EconomyTest, AmmunitionCostsWholeCoinsOrLeadsToTheCoinShop) {
  Boot();
  // The price of 149.9 is charged as 149, and 149 + 200 is exactly the 349 coins set below.
  // Rounded up to 150, it would leave 199, too few for the missiles.
  Offer("grenades", 149.9f, {CurrencyType::Grenade, 3});
  Offer("missiles", 200, {CurrencyType::Missile, 2});
  const auto& drops = Watch(GamePlayEvent::SendCollectibleForPachute);
  const auto& missiles = Watch(GamePlayEvent::MissileBought);
  const auto& requests = Watch(ScreenEvent::OpenPanel);
  SetCoins(349);

  // A request without an offer, or with an unknown one, must cost nothing and open no shop, or the
  // counts below would be off.
  Dispatch(BackendEvent::BuyGrenade);
  Dispatch(BackendEvent::BuyMissile, "no such offer");
  // The first round spends all the coins; the second finds none, so each of its two requests leads
  // to the coin shop.
  for (int round = 0; round < 2; ++round) {
    Dispatch(BackendEvent::BuyGrenade, "grenades");
    Dispatch(BackendEvent::BuyMissile, "missiles");
  }

  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].As<CollectItemData>().Count, 3);
  ASSERT_EQ(missiles.size(), 1u);
  EXPECT_EQ(missiles[0].As<int>(), 2);
  EXPECT_THAT(PanelNames(requests), ElementsAre("CoinShopScreen", "CoinShopScreen"));
  Boot();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Wallet().GetBalance(CurrencyType::Grenade), 4);
  EXPECT_EQ(Wallet().GetBalance(CurrencyType::Missile), 2);
}

/// A machine whose prize at position N is N + 1 medals.
class PunchTest : public EconomyTest {
 protected:
  static constexpr int kHour = 3600;
  static constexpr int kPrice = 200;

  void SetUp() override {
    Boot();
    LoadPrizes(15);
  }

  static IDailyRewardModel& Machine() { return Get<IDailyRewardModel>(); }

  // Without an explicit type, the item key decides it; passing one allows a row whose type and key
  // disagree. Rows are added from the last position to the first, so a draw that went by list
  // order instead of the position field would give the wrong band.
  static void LoadPrizes(int count, std::string itemKey = {}, std::optional<DailyRewardType> rewardType = {}) {
    DailyRewardListVo table{.Price = kPrice, .Duration = 24 * kHour};
    for (int position = count - 1; position >= 0; --position) {
      const auto type = rewardType.value_or(itemKey.empty() ? DailyRewardType::Currency : DailyRewardType::Item);
      table.GroupList.push_back(std::make_shared<DailyRewardVo>(
          DailyRewardVo{std::to_string(position), type, CurrencyType::Medal, itemKey, position + 1, position}));
    }
    Machine().Load(table);
  }

  // Moves the clock only and runs no frames.
  void Wait(double seconds) { Desktop().virtualClock->Advance(seconds); }

  /// The band of the prize that was granted; nothing when there was none.
  static std::optional<int> Punch(Payload isAdPunch = {}) {
    // The prize must not be paid until the animation is reported done, hence the check between the
    // two events. Fifteen prizes form five bands of three: 7 medals come from position 6, and (7 -
    // 1) / 3 gives band 2.
    const int before = Wallet().GetBalance(CurrencyType::Medal);
    Dispatch(BackendEvent::DailyReward, isAdPunch);
    EXPECT_EQ(Wallet().GetBalance(CurrencyType::Medal), before);
    Dispatch(GamePlayEvent::PunchAnimationDone);
    const int won = Wallet().GetBalance(CurrencyType::Medal) - before;
    return won > 0 ? std::optional((won - 1) / 3) : std::nullopt;
  }
};

TEST_F(PunchTest, TheStreakClimbsDayByDayAndBreaksAfterTwo) {
  EXPECT_EQ(Punch(), 0);
  // Exactly 24 hours is not yet enough; a millisecond more makes the next free prize due.
  Wait(24 * kHour);
  EXPECT_FALSE(Machine().GetDailyRewardState());
  Wait(0.001);
  // Steps of 25 hours keep the streak alive. It climbs to band 4 and stays there, as no higher
  // band exists.
  for (const int band : {1, 2, 3, 4, 4}) {
    EXPECT_EQ(Punch(), band);
    Wait(25 * kHour);
  }
  EXPECT_EQ(Stored().Settings->DailyRewardLevel, 4);
  // Together with the last 25 hours this makes 48 since the latest punch, which ends the streak
  // and brings back band 0. The untouched 500 coins show that all the punches were free.
  Wait(23 * kHour);
  EXPECT_EQ(Punch(), 0);
  EXPECT_EQ(Coins(), 500);
}

TEST_F(PunchTest, APunchThatIsNotDueCostsThePriceOnce) {
  Punch();
  Wait(20 * kHour);
  EXPECT_EQ(Punch(), 0);
  // Reporting the animation again with no punch waiting must neither charge nor pay a second time.
  Dispatch(GamePlayEvent::PunchAnimationDone);
  EXPECT_EQ(Stored().Player->Wallet.GroupList[0]->Amount, 500 - kPrice);
  // Now 40 hours after the free punch but 20 after the paid one: the paid punch has started the
  // wait anew.
  Wait(20 * kHour);
  EXPECT_FALSE(Machine().GetDailyRewardState());

  SetCoins(kPrice - 1);
  // A punch that cannot be paid must not block input, since no animation follows that would
  // release it.
  const auto& blocks = Watch(ScreenEvent::DisableInput);
  EXPECT_EQ(Punch(), std::nullopt);
  EXPECT_EQ(Coins(), kPrice - 1);
  EXPECT_THAT(blocks, IsEmpty());
}

TEST_F(PunchTest, OnlyAFreePunchSetsTheReminder) {
  const std::int64_t start = Host().clock->UnixSeconds();
  Punch();
  Wait(kHour);
  Punch();
  // Neither the paid punch nor the ad punch may move the reminder, which stays 24 hours after the
  // free one.
  Punch(true);

  const auto& reminder = Desktop().Notifications().Waiting().at(1);
  EXPECT_EQ(reminder.fireAt, start + 24 * kHour);
  EXPECT_NE(reminder.text, "");
}

TEST_F(PunchTest, AdPunchesAreFreeLowAndThreeInAUtcDay) {
  Punch();
  Wait(25 * kHour);
  Punch();
  // Taken once the streak stands above its start, so the comparison shows that ad punches leave
  // the streak and its times alone, while they still draw from band 0.
  const SettingsVo before = Settings();
  for (int used = 0; used < 3; ++used) {
    Wait(60);
    EXPECT_TRUE(Machine().CanAdPunch());
    Machine().UseAdPunch();
    EXPECT_EQ(Punch(true), 0);
  }
  EXPECT_FALSE(Machine().CanAdPunch());
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(Coins(), 500);

  // Twelve hours lead into the next UTC day, so the count starts again and reads 1, not 4.
  Wait(12 * kHour);
  EXPECT_TRUE(Machine().CanAdPunch());
  Machine().UseAdPunch();
  EXPECT_EQ(Host().preferences->GetInt("AdPunchCount"), 1);
  EXPECT_EQ(Host().preferences->GetString("AdPunchDate"), "20260103");
}

TEST_F(PunchTest, AStreakOutOfRangeStillDrawsFromTheTable) {
  const std::int64_t now = Host().clock->UnixMilliseconds();
  // The last punch lies 30 hours back, so one is due, but the first lies 100 hours ahead. The days
  // counted between them are negative and must still lead to band 0.
  Settings().DailyRewardTime = now - 30 * kHour * 1000;
  Settings().FirstDailyRewardTime = now + 100 * kHour * 1000;
  EXPECT_EQ(Punch(), 0);

  // Level 9 is beyond the five bands and is held to the last one, 4.
  Settings().DailyRewardLevel = 9;
  EXPECT_EQ(Punch(), 4);
}

TEST_F(PunchTest, AnItemGoesIntoTheInventoryAndAMissingBandBlocksNothing) {
  const auto& blocks = Watch(ScreenEvent::DisableInput);
  const auto& releases = Watch(ScreenEvent::EnableInput);
  // Four rows fill positions 0 to 2 of the first band and give the second only position 3.
  LoadPrizes(4, "ak47");
  Punch();
  EXPECT_EQ(Stored().Player->Inventory.back()->ItemKey, "ak47");

  Wait(25 * kHour);
  Punch();
  EXPECT_EQ(TakeErrors().size(), 1u);
  // The failed punch leaves the prize still due. The single block and release both belong to the
  // first punch.
  EXPECT_TRUE(Machine().GetDailyRewardState());
  EXPECT_EQ(std::pair(blocks.size(), releases.size()), std::pair(1ul, 1ul));
}

// The item key decides between the wallet and the inventory; only an item prize brings its item.
TEST_F(PunchTest, APrizeOfCurrencyThatNamesAnItemGrantsNothing) {
  const std::size_t owned = Stored().Player->Inventory.size();
  LoadPrizes(15, "ak47", DailyRewardType::Currency);
  EXPECT_EQ(Punch(), std::nullopt);
  EXPECT_EQ(Stored().Player->Inventory.size(), owned);

  // The punch that granted nothing still counted as a day of the streak, so this one draws from
  // band 1. Its rows are typed as items but name none, and so they pay medals.
  Wait(25 * kHour);
  LoadPrizes(15, {}, DailyRewardType::Item);
  EXPECT_EQ(Punch(), 1);
  EXPECT_EQ(Stored().Player->Inventory.size(), owned);
}

}  // namespace
}  // namespace game
