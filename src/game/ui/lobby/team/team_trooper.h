#pragma once

#include "game/model/team/trooper.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class IInventoryModel;
class IMissionModel;
class ITrooperModel;
struct InventoryVo;
struct TrooperSuitVo;

enum class TeamTrooperEvent {
  OnChangeTrooper,  ///< std::shared_ptr<PlayerTrooperVo>, which may be null.
};

/// A figure dressed as an owned trooper: a slot at the mission table, or the model that the player turns.
class TeamTrooperView : public View {
 public:
  Ref<MeshRenderer> BodyModel;
  Ref<MeshRenderer> HeadModel;
  Ref<MeshRenderer> WeaponModel;

  void Describe(Fields& fields) override;

  /// Null for an emptied slot.
  const std::shared_ptr<PlayerTrooperVo>& Vo() const { return _vo; }
  void SetVo(std::shared_ptr<PlayerTrooperVo> trooper);
  void OnChangeTrooper(std::shared_ptr<PlayerTrooperVo> trooper);

  /// Null leaves that part of the figure as it is, here and for the suit.
  void SetWeapon(const std::shared_ptr<InventoryVo>& weapon);
  /// The first suit starts the idle variations; every later one is greeted with a salute.
  void SetSuit(const std::shared_ptr<TrooperSuitVo>& suit);
  void SetHead(std::string_view mesh);
  /// Leaves an unarmed black silhouette.
  void Empty();
  /// Ends the idle variations, so that the next suit starts them anew.
  void Clear();

 private:
  Routine Animate();

  std::shared_ptr<PlayerTrooperVo> _vo;
  std::optional<RoutineHandle> _idle;
};

/// A squad member chosen at the mission table. It travels by value.
struct TeamTrooperVo {
  std::shared_ptr<PlayerTrooperVo> TrooperVo;  ///< Null for an emptied slot.
  Ref<TeamTrooperView> TrooperView;
  Vec2 ClickedPosition{0};  ///< In screen pixels.

  void Dispose() {
    TrooperView = nullptr;
    TrooperVo = nullptr;
  }
};

class TeamTrooperMediator : public Mediator<TeamTrooperView> {
 public:
  void OnRegister() override;

 private:
  void Dress(std::shared_ptr<PlayerTrooperVo> trooper);

  Inject<IInventoryModel> inventoryModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IMissionModel> missinModel;
};

}  // namespace game
