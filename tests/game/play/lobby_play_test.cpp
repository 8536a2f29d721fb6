// A new player's first steps, by touch alone: the first level, and the punch machine.

#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/effects.h"
#include "engine/ui/image.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/missions/result_model.h"
#include "game/ui/lobby/punch/reward_screen.h"
#include "tests/game/ui/lobby/room_fixture.h"

namespace game {
namespace {

// Holds what the punch tests share. A purse is a copy of the balances that a test keeps up to date
// by its own reckoning, and TakePrize compares it with the wallet after each prize.
class LobbyPlay : public RoomFixture {
 protected:
  void SetUp() override { Boot(); }

  using Purse = std::map<CurrencyType, int>;
  static Purse Balances() {
    Purse purse;
    // Takes in every currency, so a comparison also catches a prize paid into the wrong one.
    for (const CurrencyType currency : EnumValues<CurrencyType>()) purse[currency] = Wallet().GetBalance(currency);
    return purse;
  }

  void GoToMachine() { Drive("tap PunchMachine\n until BoxingScreen\n wait 0.5"); }
  void PressSpace() {
    // Press and release are both fed in before a frame runs, so the game gets them as one short
    // press.
    InputFeed::KeyPress(Key::Space, true);
    InputFeed::KeyPress(Key::Space, false);
    Frames(3);
  }

  /// Sees a punch out, adds what the panel shows to the purse, and gives the day whose prize it was.
  int TakePrize(Purse& purse) {
    Drive("until RewardScreen 15");
    const std::string key = FindComponent<RewardScreenView>()->VoAs<RewardPanelVo>()->RewardKey;
    const auto prize = Get<IDailyRewardModel>().GetDailyRewardByKey(key);
    const int order = Get<IDailyRewardModel>().GetDailyRewardOrder(key);
    EXPECT_THAT(TextOf("RewardScreen/Amount"), testing::StartsWith(std::to_string(prize->RewardAmount)));
    // A prize's place in the row on the machine is its order, so the picture on the panel must be
    // the one at that place.
    EXPECT_EQ(Shown("ScreenPrize")->Child(0)->Get<Image>()->sprite,
              Shown("Prizes")->Child(order)->Child(1)->Get<Image>()->sprite);
    purse[prize->CurrencyType] += prize->RewardAmount;
    Drive("wait 2.5\n tap RewardScreen/Confirm");
    // Anything else the punch did to the wallet, such as a price, must be in the purse before this
    // call.
    EXPECT_EQ(Balances(), purse);
    // Prizes are numbered through all days, kPrizesPerBand to a day, so whole division gives the
    // day, counted from 0.
    return order / IDailyRewardModel::kPrizesPerBand;
  }
};

TEST_F(LobbyPlay, FromTheRoomThroughTheFirstLevelAndBack) {
  const int coins = Coins();
  WinTheFirstLevel();
  // The experience from the level may raise the player's level, and then that screen comes before
  // the lobby.
  ASSERT_TRUE(PassUntil([] { return IsOpen("LobbyScreen") || IsOpen("LevelUpScreen"); }));

  Boot();
  EXPECT_GE(Coins(), coins + 300);
  EXPECT_TRUE(Player().TutorialCompleted);
  ASSERT_GE(Get<IResultModel>().GetById(1)->Star, 1);
  Drive("tap LobbyScreen/Map\n until LevelScreen\n wait 1");
  EXPECT_TRUE(IsShown("Marker1/Stars/Icon"));
}

TEST_F(LobbyPlay, TheFreePunchTheAdPunchesAndTheNextDays) {
  Purse purse = Balances();
  EXPECT_NE(TextOf("LobbyScreen/Free"), "");
  GoToMachine();
  EXPECT_FALSE(IsShown("AdPunchButton"));
  const auto& hits = Watch(GamePlayEvent::BoxingHit);
  Drive("tap BoxingScreen/Punch");
  // The sounds are watched only from here, after the tap, so that the button's own click is not
  // counted.
  const auto& sounds = Watch(AudioEvent::Play);
  const auto& jingles = Watch(AudioEvent::Play2);
  ASSERT_TRUE(PassUntil([&] { return !hits.empty(); }));
  Frames(3);
  // The hit swings the bag, and that is all the machine does: no sound of its own, none through the speakers either.
  EXPECT_TRUE(sounds.empty() && jingles.empty());
  const Ref<Object> machine = Shown("PunchMachine");
  EXPECT_TRUE(machine->Find("Bag")->Get<Animation>()->IsPlaying());
  for (const auto& source : machine->GetAllInChildren<AudioSource>()) EXPECT_FALSE(source->IsPlaying());
  for (const auto& effect : machine->GetAllInChildren<ParticleSystem>()) EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(TakePrize(purse), 0);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_THAT(TextOf("Timer"), testing::MatchesRegex("<size=\\+6> 23:59:..</size>"));
  EXPECT_FALSE(Driver().Reach("BoxingScreen/Punch"));

  Drive("ad skip\n tap AdPunchButton\n wait 12");
  EXPECT_EQ(Balances(), purse) << "an ad that is skipped earns nothing, and uses up nothing";
  // The skipped ad above did not count, so the full number of ad punches is still to be had, and
  // the button goes after the last.
  for (int ad = 0; ad < IDailyRewardModel::MaxAdPunchPerDay; ++ad) {
    Drive("tap AdPunchButton");
    TakePrize(purse);
  }
  EXPECT_FALSE(IsShown("AdPunchButton"));
  Drive("tap BoxingScreen/Back\n until LobbyScreen\n wait 2");
  EXPECT_EQ(TextOf("LobbyScreen/Free"), "");
  EXPECT_FALSE(IsShown("GiftMarker/Pin"));

  Boot();
  EXPECT_EQ(Balances(), purse);
  // A day is 86400 seconds, so this goes 100 past it and the next free punch is ready.
  Drive("clock +86500");
  GoToMachine();
  Drive("tap BoxingScreen/Punch");
  EXPECT_EQ(TakePrize(purse), 1);
  Drive("tap AdPunchButton");
  EXPECT_EQ(TakePrize(purse), 0) << "an ad always draws from the first day";

  Boot();
  EXPECT_EQ(Balances(), purse);
  // Only the free punches move the day on. The ad punches in between did not raise it.
  EXPECT_EQ(Settings().DailyRewardLevel, 1);
}

TEST_F(LobbyPlay, APunchCannotBeLeftOrRepeatedAndAnEarlyOneIsPaidForOnce) {
  const int price = Get<IDailyRewardModel>().GetSpinPrice();
  // Enough for two punches, although the first is free, so a price charged twice would go through
  // and show in the purse.
  SetCoins(2 * price);
  Purse purse = Balances();
  GoToMachine();
  for (int punch = 0; punch < 2; ++punch) {
    PressSpace();
    // Watched from after the punch has begun, so its own start is not among the sounds.
    const auto& sounds = Watch(AudioEvent::Play);
    Drive("wait 0.2\n back");
    PressSpace();
    ASSERT_EQ(sounds.size(), 1u) << "the back key's button sound, and no second punch";
    EXPECT_EQ(sounds[0].As<std::string>(), AudioClipKey::Button);
    TakePrize(purse);
    // The first punch is free, so the price comes off after it, in time for the second, which is
    // paid for.
    purse[CurrencyType::Coin] -= price;
  }

  SetCoins(price - 1);
  PressSpace();
  Drive("until CoinShopScreen 3\n wait 1");
  // Now the coins would do, so it is the open coin shop alone that keeps the punch from starting.
  SetCoins(price);
  const auto& punches = Watch(BackendEvent::DailyReward);
  PressSpace();
  EXPECT_TRUE(punches.empty()) << "no punch behind the coin shop";
  Drive("back\n wait 1\n back");
  PressSpace();
  Drive("until LobbyScreen 1");
  EXPECT_EQ(Coins(), price) << "no punch starts on the way out";
}

TEST_F(LobbyPlay, APunchWhoseScreenIsTakenAwayStillPays) {
  const Purse before = Balances();
  GoToMachine();
  // Opening the screen anew in mid-punch takes away the one that was waiting to show the prize.
  // The wallet must change all the same.
  Drive("tap BoxingScreen/Punch\n wait 1\n open BoxingScreen");
  Frames(2);
  EXPECT_NE(Balances(), before);
  Drive("tap AdPunchButton\n wait 7");
  ExpectPanels({"BoxingScreen"});
}

TEST_F(LobbyPlay, TheCountdownEndsWithTheButtonReady) {
  const int interval = Get<IDailyRewardModel>().GetSpinDuration();
  // Puts the last punch six seconds short of a full interval ago, in milliseconds. Reaching the
  // machine takes a little of that, so the timer reads 5.
  Settings().DailyRewardTime = Host().clock->UnixMilliseconds() - std::int64_t{interval - 6} * 1000;
  GoToMachine();
  EXPECT_THAT(TextOf("Timer"), testing::HasSubstr("00:00:05"));
  Pass(6);
  EXPECT_EQ(TextOf("Timer"), "");
  Purse purse = Balances();
  Drive("tap BoxingScreen/Punch");
  // The purse has no price taken off, so this also shows that the punch was free.
  TakePrize(purse);
}

}  // namespace
}  // namespace game
