#pragma once

#include "drive/driver.h"
#include "game/model/items/item.h"
#include "game/model/missions/mission.h"
#include "game/model/team/trooper.h"

namespace drive::bot {

/// The errands between two levels, each done by touch. One that has no effect throws StepError.
class Lobby {
 public:
  using Trooper = std::shared_ptr<game::PlayerTrooperVo>;

  explicit Lobby(Driver& driver) : _driver(driver) {}

  /// From the launch or a result screen: sits out loads and ads, and closes whatever greets the player.
  void EnterRoom();
  /// From the fail screen, or from a level that has come to a dead end. Returns once the level is running again.
  void TryAgain();

  // In the room.

  /// Visits the trophy shelf if any reward waits there.
  void CollectAchievements();
  /// Goes by way of the map to the squad's table.
  void ChooseLevel(const game::LevelVo& level);

  // At the squad's table.

  void Swap(const Trooper& member, const Trooper& newcomer);
  void Train(const Trooper& trooper, game::SkillValueType skill);
  /// Buys the weapon unless a spare one is in stock.
  void Equip(const Trooper& trooper, const game::ItemVo& weapon);
  /// Returns once the level is running.
  void Start();

 private:
  void Tap(const std::string& name) { _driver.Tap(_driver.Locate(name)); }
  void Await(std::string_view what, const std::function<bool()>& condition);
  void AwaitPanel(std::string_view name);
  /// Swipes between two points, in shares of the screen, until the object is within reach.
  void SwipeTo(const std::string& name, Vec2 from, Vec2 to);

  void ShowTrooper(const Trooper& trooper);
  void ReturnToTable();
  void TurnWheelOneSlot();

  Driver& _driver;
};

}  // namespace drive::bot
