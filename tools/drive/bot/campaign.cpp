/*
 * Wins the levels in order of their ids, up to the one asked for, by working the lobby between
 * them. For each level Career picks the squad, arms it and trains it, reading the game's models to
 * decide and acting through the Lobby. The order matters, since weapons and lessons go to the
 * squad just picked. Win then repeats the level until it is won or the tries run out, and the
 * lobby room is entered again for the next one.
 */
#include "drive/bot/campaign.h"

#include <fmt/ostream.h>
#include <fmt/ranges.h>

#include "drive/bot/bot.h"
#include "drive/bot/lobby.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"

namespace drive::bot {

using namespace game;

namespace {

using Trooper = Lobby::Trooper;

constexpr int kMostTries = 5;

const ItemVo& WeaponOf(const Trooper& trooper) {
  return *Inject<IInventoryModel>()->GetById(trooper->WeaponInventoryId)->Item;
}

/// Damage a second, over a burst and the pause after it.
float Firepower(const ItemVo& weapon) {
  // AttackSpeed serves as the time for each round, so less is faster: 3 rounds of damage 10 at 0.1
  // give 30 / (0.3 + 0.1) = 75.
  constexpr float kPause = 0.1f;
  const auto rounds = static_cast<float>(weapon.RaundPerAttack);
  return weapon.Damage * rounds / (weapon.AttackSpeed * rounds + kPause);
}

float Strength(const Trooper& trooper) {
  return Firepower(WeaponOf(trooper)) * trooper->GetSkillValue(SkillValueType::Attack) *
         trooper->GetSkillValue(SkillValueType::Health);
}

class Career {
 public:
  explicit Career(Driver& driver) : _driver(driver), _lobby(driver) {}

  void PlayThrough(int lastLevel) {
    for (int id = 1; id <= lastLevel; ++id) {
      // Levels that already have a star are skipped, so a campaign can go on from earlier
      // progress.
      if (const auto result = results->GetById(id); result && result->Star > 0) continue;
      const auto level = missions->GetLevelById(id);
      // A result entry marks a level as open, even while it has no star.
      if (!level || !results->GetById(id)) throw StepError(fmt::format("level {} is not open", id));
      _lobby.CollectAchievements();
      _lobby.ChooseLevel(*level);
      PickSquad();
      Arm();
      Train();
      _lobby.Start();
      Win(id);
      _lobby.EnterRoom();
    }
  }

 private:
  // Weakest first, and built anew at each call, so that callers see the swaps and weapons of the
  // steps before.
  std::vector<Trooper> Squad() const {
    std::vector<Trooper> squad;
    for (const auto& member : team->AssignedList()) squad.push_back(member->PlayerTrooper);
    std::ranges::stable_sort(squad, {}, Strength);
    return squad;
  }

  /// The table offers the best trained, but a recruit may come better armed.
  void PickSquad() {
    for (const Trooper& recruit : team->List()) {
      // Looked up again for each recruit, as a swap changes who is weakest: with a squad of
      // strengths 3 and 5, recruits of 4 and then 6 leave 5 and 6.
      const Trooper weakest = Squad().front();
      const bool isFree = !team->GetAssignedByKey(recruit->TrooperKey);
      if (isFree && Strength(recruit) > Strength(weakest)) _lobby.Swap(weakest, recruit);
    }
  }

  /// The weakest chooses first.
  void Arm() {
    constexpr float kWorthBuying = 1.2f;
    // CanHave is asked afresh for each trooper, so stock and coins are read after the earlier ones
    // were equipped.
    for (const Trooper& trooper : Squad()) {
      std::shared_ptr<ItemVo> best;
      for (const auto& weapon : items->GetListByType(ItemType::Weapon)) {
        if (weapon->SkillType != trooper->Trooper->SkillType || !CanHave(*weapon)) continue;
        // The first candidate must beat the present weapon by a fifth, later ones only the best so
        // far: from 50, a weapon needs more than 60, and once one of 70 is found, more than 70.
        if (Firepower(*weapon) > (best ? Firepower(*best) : kWorthBuying * Firepower(WeaponOf(trooper)))) best = weapon;
      }
      if (best) _lobby.Equip(trooper, *best);
    }
  }

  bool CanHave(const ItemVo& weapon) const {
    const bool isInStock = inventory->GetUnusedCountByKey(weapon.MetaKey) > 0;
    // A spare in stock waives the price, but not the unlock level.
    return weapon.UnlockLevel <= player->Player->Level &&
           (isInStock || weapon.Coin <= wallet->GetBalance(CurrencyType::Coin));
  }

  /// Always the cheapest lesson, with speed counting as dearer than it is.
  void Train() {
    constexpr int kSpeedSurcharge = 3;
    struct Lesson {
      Trooper trooper;
      SkillValueType skill;
      int Price() const { return trooper->UpgradeAmount(skill); }
      // Rank only sets the order, while Price is what gets paid: speed at 10 ranks as 30, behind
      // attack at 25.
      int Rank() const { return Price() * (skill == SkillValueType::Speed ? kSpeedSurcharge : 1); }
    };
    while (true) {
      // Collected again after each lesson, since training changes levels and prices.
      std::vector<Lesson> lessons;
      for (const Trooper& trooper : Squad()) {
        for (const auto skill : {SkillValueType::Attack, SkillValueType::Health, SkillValueType::Speed}) {
          if (trooper->GetSkillLevel(skill) < trooper->GetSkillMaxLevel(skill)) lessons.push_back({trooper, skill});
        }
      }
      const auto next = std::ranges::min_element(lessons, {}, &Lesson::Rank);
      // Stops when the first choice is too dear, even if another could be paid for: with 12
      // medals, attack at 25 and speed at 10, nothing is bought and the medals are kept.
      if (next == lessons.end() || next->Price() > wallet->GetBalance(CurrencyType::Medal)) return;
      _lobby.Train(next->trooper, next->skill);
    }
  }

  void Win(int id) {
    std::vector<std::string> squad;
    for (const Trooper& trooper : Squad()) squad.push_back(trooper->TrooperKey + ":" + WeaponOf(trooper).MetaKey);
    for (int tries = 1;; ++tries) {
      const Result result = Play(_driver);
      const std::string line = fmt::format("level {} ({}): {}", id, fmt::join(squad, " "), result.Line());
      _driver.out << line << std::endl;
      if (result.outcome == Result::Outcome::Won) return;
      // Any outcome but a win uses up a try, being stuck or out of time included.
      if (tries == kMostTries) throw StepError(line);
      _lobby.TryAgain();
    }
  }

  Driver& _driver;
  Lobby _lobby;
  Inject<IInventoryModel> inventory;
  Inject<IItemModel> items;
  Inject<IMissionModel> missions;
  Inject<IPlayerModel> player;
  Inject<IResultModel> results;
  Inject<ITeamModel> team;
  Inject<IWalletModel> wallet;
};

const Step kCampaign{
    "campaign ID", "a bot plays through the lobby until it has won that level, spending what it earns",
    [](Driver& driver, const Arguments& words) { PlayCampaign(driver, static_cast<int>(words.Number(0))); }};

}  // namespace

void PlayCampaign(Driver& driver, int lastLevel) {
  Lobby(driver).EnterRoom();
  Career(driver).PlayThrough(lastLevel);
}

}  // namespace drive::bot
