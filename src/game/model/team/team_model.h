#pragma once

#include "game/model/team/trooper.h"

namespace game {

class IInventoryModel;
class IItemModel;
class IPlayerModel;
class ITrooperModel;

/// The troopers that the player owns, the squad chosen from them, and its captain. A look-up that finds nothing gives
/// null. Saving is up to the caller.
class ITeamModel {
 public:
  virtual ~ITeamModel() = default;

  /// Grants a trooper together with its weapon.
  virtual void Add(std::shared_ptr<TrooperVo> trooper) = 0;
  /// The same, with that id for the weapon; 0 leaves the id to the inventory.
  virtual void AddWithInventoryId(std::shared_ptr<TrooperVo> trooper, int inventoryId) = 0;
  virtual std::shared_ptr<PlayerTrooperVo> GetByKey(std::string_view key) const = 0;
  /// The owned troopers, oldest first.
  virtual SharedList<PlayerTrooperVo> List() const = 0;
  /// The owned troopers, best trained first.
  virtual SharedList<PlayerTrooperVo> SortBySkillLevel() const = 0;

  /// Does nothing for a trooper that is in the squad already or is not owned.
  virtual void Assign(std::string_view key) = 0;
  virtual void UnAssign(std::string_view key) = 0;
  /// Empties the squad, but leaves the troopers' IsAssigned as it is.
  virtual void Disband() = 0;
  /// The squad itself, in order of assignment: copy it to change the squad while walking it.
  virtual const SharedList<AssignedTrooperVo>& AssignedList() const = 0;
  virtual std::shared_ptr<AssignedTrooperVo> GetAssignedByKey(std::string_view key) const = 0;
  virtual bool HasUnassigned() const = 0;
  /// True for an empty squad too.
  virtual bool IsAllDead() const = 0;

  /// When the captain is gone or dead, the last living member of the squad takes over first.
  virtual Ref<Object> Captain() = 0;
  /// Raises GamePlayEvent::CaptainUpdated with the object.
  virtual void SetCaptain(Ref<Object> captain) = 0;

  virtual void Load() = 0;
  /// Forgets the roster and the squad until the next Load. The saved roster stays as it is.
  virtual void Reset() = 0;

  /// The trooper that the lobby shows.
  std::shared_ptr<PlayerTrooperVo> Selected;
};

class TeamModel : public Service, public ITeamModel {
 public:
  void Add(std::shared_ptr<TrooperVo> trooper) override;
  void AddWithInventoryId(std::shared_ptr<TrooperVo> trooper, int inventoryId) override;
  std::shared_ptr<PlayerTrooperVo> GetByKey(std::string_view key) const override;
  SharedList<PlayerTrooperVo> List() const override { return _owned; }
  SharedList<PlayerTrooperVo> SortBySkillLevel() const override;
  void Assign(std::string_view key) override;
  void UnAssign(std::string_view key) override;
  void Disband() override;
  const SharedList<AssignedTrooperVo>& AssignedList() const override { return _squad; }
  std::shared_ptr<AssignedTrooperVo> GetAssignedByKey(std::string_view key) const override;
  bool HasUnassigned() const override;
  bool IsAllDead() const override;
  Ref<Object> Captain() override;
  void SetCaptain(Ref<Object> captain) override;
  void Load() override;
  void Reset() override;

 private:
  Inject<IPlayerModel> playerModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IItemModel> itemModel;
  SharedList<PlayerTrooperVo> _owned;
  SharedList<AssignedTrooperVo> _squad;
  Ref<Object> _captain;
};

}  // namespace game
