#pragma once

#include "game/model/team/trooper_model.h"
#include "game/squad/units/damage_taker.h"

namespace game {

class FireBehaviour;
class GrenadeThrower;
class ITeamModel;
class MoveBehaviour;

enum class TrooperMediatorEvent { ReceivedDamage, Dead, Damage, ThrowGrenade, Revive };

/// What the squad's troopers and the trooper who joins them have in common: a dressed figure that takes orders.
class TrooperBody : public View, public IMortal {
 public:
  Ref<MeshRenderer> BodyModel;
  Ref<MeshRenderer> HeadModel;
  Ref<MeshRenderer> WeaponModel;

  // The behaviours on its own object. It may lack the thrower.
  Ref<MoveBehaviour> moveBehaviour;
  Ref<GrenadeThrower> grenadeThrower;
  Ref<FireBehaviour> fireBehaviour;
  Ref<DamageTaker> damageTaker;

  bool IsDead() const { return damageTaker && damageTaker->IsDead; }

  /// It is alive and the captain, and so fires and throws at the player's order.
  bool IsInCommand(ITeamModel& team) const;

  void SetSuit(const TrooperSuitVo& suit);
  void SetHead(std::string_view mesh);

  /// Move and Stop are ignored while it is dead.
  virtual void Move(Vec3 target);
  void Stop();
  void Fire(const Ref<Object>& target);
  void Throw(Vec3 target);
  void Heal(float amount);
  void Greet();
  virtual void Revive();

  /// A point on the ring that those with one parent form around `centre`: its own direction, at a random distance.
  Vec3 SlotAround(Vec3 centre) const;
  /// Where to go when the squad is sent to the point: its slot, or the point itself when it has no siblings.
  Vec3 FollowerTarget(Vec3 ordered) const;

  void Dead(bool) override { Dispatch(TrooperMediatorEvent::Dead); }
  void Damaged() override { Dispatch(TrooperMediatorEvent::Damage); }

  void Describe(Fields& fields) override;
  void OnAwake() override;

 protected:
  AbilityVo abilityVo;
};

/// The direction of place `index` of `count` on a ring. The step is a whole number of degrees.
Vec3 RingDirection(int index, int count);

}  // namespace game
